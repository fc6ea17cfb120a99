/*
 * Turns the child-filtered press, move and release events into at most one state request per
 * gesture. A press records the start point and the zone it lies in relative to the bar. Each move
 * is checked against that zone's edges, and the first edge crossed calls step. step ends tracking,
 * checks that the swipe is mostly horizontal and emits askNewState with the next state on the
 * bar's side.
 */
#include "Engine/Shell/SideBars/EngineryGroupMA.h"

#include "Engine/Render/SkinObjects.h"

#include <QMouseEvent>
#include <QtMath>

namespace Vrel::Glent::Engine {

EngineryGroupMA::EngineryGroupMA(QQuickItem *parent) : EngineryGroup(parent)
{
    // Without this, childMouseEventFilter would not receive the events of the bar's children.
    setFiltersChildMouseEvents(true);
    // The capture margin of the interface grid ("sz"); 120 pixels where there is no grid.
    if (QObject *ui = UISettings()) {
        bool ok = false;
        const int sz = ui->property("sz").toInt(&ok);
        // A missing, unreadable or non-positive value keeps the default.
        if (ok && sz > 0)
            m_sz = sz;
    }
    connect(this, &EngineryGroup::sideChanged, this, &EngineryGroupMA::updateDirection);
    updateDirection();
}

void EngineryGroupMA::setIgnoreSwap(bool ignore)
{
    if (ignore == m_ignoreSwap)
        return;
    m_ignoreSwap = ignore;
    emit ignoreSwapChanged();
}

void EngineryGroupMA::updateDirection()
{
    // Any side other than left counts as right, which reverses what a rightward swipe asks for.
    m_direction = side() == QLatin1String("left") ? 1 : -1;
}

void EngineryGroupMA::begin(const QPoint &pos)
{
    if (pos.x() < 0)
        m_zone = LeftOfBar;
    else if (pos.x() > width())
        m_zone = RightOfBar;
    else
        m_zone = OnBar;
    m_start = pos;
    m_current = pos;
    m_tracking = true;
}

bool EngineryGroupMA::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // In the bar's own coordinates (the event is local to the child that receives it).
        const QPointF local = mapFromScene(mouse->windowPos());
        const QPoint pos(qRound(local.x()), qRound(local.y()));
        if (event->type() == QEvent::MouseButtonRelease) {
            m_start = NoGesture;
            m_tracking = false;
        } else if (event->type() == QEvent::MouseButtonPress || m_start == NoGesture) {
            // A press starts a new gesture; a move without a press seen (grab handed over) too.
            begin(pos);
        } else {
            m_current = pos;
            if (m_tracking)
                evaluate();
        }
        break;
    }
    case QEvent::UngrabMouse:
    case QEvent::TouchCancel:
        m_start = NoGesture;
        m_tracking = false;
        break;
    default:
        break;
    }
    return QQuickItem::childMouseEventFilter(item, event);
}

void EngineryGroupMA::evaluate()
{
    const int x = m_current.x();
    const int w = int(width());
    switch (m_zone) {
    case OnBar:
        if (x > w)
            step(1);
        else if (x < 0)
            step(-1);
        break;
    // Example for a left bar 300 wide with margin 120: a press at x 350 asks for a wider state
    // once x passes 420, or a narrower one as soon as x drops below 300.
    case RightOfBar:
        if (x < w)
            step(-1);
        else if (x > w + m_sz)
            step(1);
        break;
    case LeftOfBar:
        if (x > 0)
            step(1);
        else if (x < -m_sz)
            step(-1);
        break;
    }
}

void EngineryGroupMA::step(int towardsRight)
{
    m_tracking = false;
    if (m_ignoreSwap)
        return;
    const double dx = m_current.x() - m_start.x();
    const double dy = m_current.y() - m_start.y();
    const double distance = qSqrt(dx * dx + dy * dy);
    // Example: dx 100 and dy 60 give a distance of about 116.6 and a share of 0.857, which is
    // accepted; dy 70 gives about 0.819, which is rejected.
    if (distance <= 0 || qAbs(dx) / distance < MinHorizontal)
        return;
    // A left bar in EXPANDED (2) swiped right asks for EXCLUSIVE (3), while a right bar swiped
    // right asks for COLLAPSED (1). Hidden (0) and anything above maxState are never requested.
    const int requested = nState() + towardsRight * m_direction;
    m_manualCollapsed = requested == COLLAPSED;
    if (requested <= 0 || requested > maxState())
        return;
    emit askNewState(this, requested);
}

} // namespace Vrel::Glent::Engine
