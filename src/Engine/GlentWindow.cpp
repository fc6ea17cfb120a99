/*
 * A Qt Quick window that opens full screen and passes key presses on to QQuickWindow unchanged.
 */
#include "Engine/GlentWindow.h"

namespace Vrel::Glent::Engine {

GlentWindow::GlentWindow(QWindow *parent) : QQuickWindow(parent)
{
    setVisibility(QWindow::FullScreen);
}

void GlentWindow::keyPressEvent(QKeyEvent *event)
{
    QQuickWindow::keyPressEvent(event);
}

} // namespace Vrel::Glent::Engine
