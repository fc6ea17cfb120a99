/*
 * Turns touch input into chart navigation when gestures are on: each touch event rebuilds the list
 * of fingers still down, and a change in their count re-anchors the gesture while an unchanged
 * count continues it. One finger drags the window through dragFrom from the first visible date and
 * point where it landed. Two fingers step the interval once when their spread grows past 1.5
 * times, or falls below 0.5 times, the starting spread. After a step the gesture is ignored until
 * every finger is up.
 */
#include "Engine/Charts/Chart.h"

#include <QTouchEvent>
#include <QVector2D>
#include <QtDebug>

namespace Vrel::Glent::Engine::Charts {

namespace {

// Two fingers put down closer than this (logical pixels) count as this far apart, so a small
// movement of fingers that start on one spot is no pinch.
constexpr double kMinPinchStart = 10.0;

double distance(const QPointF &a, const QPointF &b)
{
    return double(QVector2D(b - a).length());
}

} // namespace

Chart::Chart(QQuickItem *parent) : ChartView(parent) {}

void Chart::setUseGestures(bool u)
{
    if (u == m_useGestures)
        return;
    m_useGestures = u;
    emit useGesturesChanged();
}

void Chart::touchEvent(QTouchEvent *e)
{
    if (!m_useGestures) {
        e->ignore();
        return;
    }
    e->accept();
    m_points.clear();
    for (const QTouchEvent::TouchPoint &p : e->touchPoints()) {
        if (p.state() != Qt::TouchPointReleased)
            m_points.append(p.lastPos());
    }
    if (m_points.isEmpty()) {
        // Every finger is up: the next touch starts a new gesture from its own anchor.
        m_gestureDone = false;
        m_mode = 0;
        return;
    }
    if (m_gestureDone)
        return;
    if (m_points.size() == m_mode)
        updateTouch();
    else
        touchModeChanged();
}

void Chart::touchModeChanged()
{
    m_mode = m_points.size();
    if (m_mode == 1) {
        m_startFvd = grid().fvd();
        m_start = m_points[0].toPoint();
    } else if (m_mode == 2) {
        m_start0 = m_points[0].toPoint();
        m_start1 = m_points[1].toPoint();
    } else {
        qDebug() << "undefined mode";
    }
}

void Chart::updateTouch()
{
    if (m_mode == 1)
        touchMove1P();
    else if (m_mode == 2)
        touchMove2P();
    else
        qDebug() << "undefined mode";
}

void Chart::touchMove1P()
{
    dragFrom(m_startFvd, m_start, m_points[0].toPoint());
}

void Chart::touchMove2P()
{
    const double d = distance(m_points[0].toPoint(), m_points[1].toPoint());
    const double d0 = qMax(distance(m_start0, m_start1), kMinPinchStart);
    // E.g. fingers that start 100 px apart step down once past 150 px and up once under 50 px;
    // fingers that start 4 px apart count as 10, so 15 px already steps.
    if (d > 1.5 * d0) {
        decInterval();
        m_gestureDone = true;
    } else if (d < 0.5 * d0) {
        incInterval();
        m_gestureDone = true;
    }
}

void Chart::incInterval()
{
    stepInterval(+1);
}

void Chart::decInterval()
{
    stepInterval(-1);
}

void Chart::stepInterval(int delta)
{
    const int next = qBound(int(XAxis::Hour), int(interval()) + delta, int(XAxis::Year));
    if (next == int(interval()))
        return;
    int anchor = 0;
    if (m_points.size() >= 2)
        anchor = int((m_points[0].x() + m_points[1].x()) / 2 - grid().left / devicePixelRatio());
    setInterval(XAxis::Interval(next), anchor);
}

} // namespace Vrel::Glent::Engine::Charts
