/*
 * Makes the bar take every mouse button and touch, and accepts each event so no item underneath
 * receives it. open and close only set the QML state.
 */
#include "Engine/Shell/ExpandBar.h"

namespace Vrel::Glent::Engine {

ExpandBar::ExpandBar(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

void ExpandBar::open()
{
    setProperty("state", QStringLiteral("expanded"));
    // open also makes the bar visible; close leaves visibility unchanged.
    setVisible(true);
}

void ExpandBar::close()
{
    setProperty("state", QStringLiteral("collapsed"));
}

void ExpandBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
void ExpandBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
void ExpandBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
void ExpandBar::touchEvent(QTouchEvent *event)
{
    event->accept();
}

} // namespace Vrel::Glent::Engine
