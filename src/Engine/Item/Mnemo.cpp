/*
 * Turns the item's mouse and touch events into press, move, release, click and long-press reports,
 * and two-finger pinches into a back step or a navigation at the pinch centre. Mouse and
 * single-finger touch share press, move and release, and a timer reports a long press while a
 * click is still pending. m_touchState moves to 1 on a drag or long press, to 2 on two fingers,
 * and to 3 when input is off until every finger lifts; TouchEnd resets it to 0.
 */
#include "Engine/Item/Mnemo.h"

#include "Engine/Scene/VrelProject.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QtMath>

namespace Vrel::Glent::Engine {

namespace {
constexpr int LONG_PRESS_MS = 800;
constexpr double PINCH_FACTOR = 0.6;
} // namespace

Mnemo::Mnemo(QQuickItem *parent) : MnemoUA(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    m_lpTimer.setInterval(LONG_PRESS_MS);
    // The timer repeats, but checkLPressed stops it at its first timeout, so it fires once per
    // press.
    m_lpTimer.setSingleShot(false);
    connect(&m_lpTimer, &QTimer::timeout, this, &Mnemo::checkLPressed);
}

void Mnemo::press(const QPoint &p)
{
    m_clickPending = true;
    m_pressPos = p;
    m_lastPos = p;
    m_lpTimer.start();
    pressed(QVariant(p));
}

void Mnemo::move(const QPoint &p)
{
    m_lastPos = p;
    // Both axes must move past a twentieth of the item size to cancel the click and the long
    // press. A move along one axis alone keeps the click pending.
    if (qAbs(p.x() - m_pressPos.x()) > width() / 20 && qAbs(p.y() - m_pressPos.y()) > height() / 20) {
        m_touchState = 1;
        m_clickPending = false;
        m_lpTimer.stop();
    }
    moved(QVariant(p));
}

void Mnemo::release(const QPoint &p)
{
    m_lastPos = p;
    // The click is reported before the release, so a listener sees clicked and then released.
    if (m_clickPending)
        clicked(QVariant(p));
    released(QVariant(p));
    m_pressPos = QPoint(-1, -1);
    m_clickPending = false;
    m_lpTimer.stop();
}

void Mnemo::checkLPressed()
{
    if (m_clickPending) {
        m_touchState = 1;
        // After a long press, later moves of the same finger go on as drags.
        longpressed(m_lastPos);
    }
    m_lpTimer.stop();
    // A long press consumes the click, so the release that follows reports none.
    m_clickPending = false;
}

void Mnemo::mousePressEvent(QMouseEvent *event)
{
    press(event->localPos().toPoint());
    event->accept();
}

void Mnemo::mouseMoveEvent(QMouseEvent *event)
{
    move(event->localPos().toPoint());
    event->accept();
}

void Mnemo::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->localPos().toPoint());
    event->accept();
}

void Mnemo::evaluatePinch(const QPoint &a, const QPoint &b)
{
    m_pinchA2 = a;
    m_pinchB2 = b;
    const double s = std::hypot(double(m_pinchA.x() - m_pinchB.x()), double(m_pinchA.y() - m_pinchB.y()));
    const double t = std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
    // The finger spread is compared with the spread at the start. For example, starting 100 apart,
    // under 60 steps back and over about 166.7 navigates. Either way state 3 ends the gesture.
    if (t < PINCH_FACTOR * s) {
        m_touchState = 3;
        if (m_project)
            m_project->back();
    } else if (s < PINCH_FACTOR * t) {
        m_touchState = 3;
        // Navigation happens at the midpoint of the starting fingers, not the current ones.
        navigateAt(
            QPointF((m_pinchA.x() + m_pinchB.x()) / 2.0, (m_pinchA.y() + m_pinchB.y()) / 2.0).toPoint());
    }
}

void Mnemo::touchEvent(QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> &points = event->touchPoints();
    event->accept();
    switch (event->type()) {
    case QEvent::TouchEnd:
        // A release is reported only for single-finger gestures; pinches and disabled input end
        // without one.
        if ((m_touchState == 0 || m_touchState == 1) && !points.isEmpty())
            release(points.first().pos().toPoint());
        m_touchState = 0;
        return;
    case QEvent::TouchBegin:
        if (m_touchState == 3)
            return;
        m_touchState = 0;
        if (!points.isEmpty()) {
            // The first finger's id is kept to tell it apart from a later finger.
            m_touchId = points.first().id();
            press(points.first().pos().toPoint());
        }
        return;
    case QEvent::TouchUpdate:
        break;
    default:
        return;
    }
    if (m_touchState == 3 || points.isEmpty())
        return;
    const int n = points.size();
    if (n > 2) {
        // Input is off until every finger is lifted: the long press of the first finger must
        // not fire meanwhile.
        m_lpTimer.stop();
        m_clickPending = false;
        m_touchState = 3;
        return;
    }
    switch (m_touchState) {
    case 1:
        // A different first finger means the dragging finger was lifted, so the drag is released
        // at its last position and input stays off.
        if (points.first().id() != m_touchId) {
            release(m_lastPos);
            m_touchState = 3;
        } else {
            move(points.first().pos().toPoint());
        }
        break;
    case 2:
        // Losing a finger during a pinch switches input off instead of falling back to a drag.
        if (n == 2)
            evaluatePinch(points.at(0).pos().toPoint(), points.at(1).pos().toPoint());
        else
            m_touchState = 3;
        break;
    default: // 0
        if (n == 2) {
            // Two fingers from the idle state start a pinch. The first evaluation compares the
            // start positions with themselves, so it triggers nothing.
            m_lpTimer.stop();
            m_pinchA = points.at(0).pos().toPoint();
            m_pinchB = points.at(1).pos().toPoint();
            m_touchState = 2;
            evaluatePinch(m_pinchA, m_pinchB);
        } else {
            move(points.first().pos().toPoint());
        }
        break;
    }
}

} // namespace Vrel::Glent::Engine
