#include "Engine/Shell/GlentWindow.h"

#include <QDebug>

namespace Vrel::Glent::Engine {

GlentWindow::GlentWindow(QWindow *parent) : QQuickWindow(parent)
{
    // Without a handler, a display that offers no usable OpenGL ends the process; log it and run on.
    connect(this, &QQuickWindow::sceneGraphError, this,
            [](QQuickWindow::SceneGraphError, const QString &message) {
                qWarning() << "GlentWindow: the scene cannot be drawn:" << message;
            });
    setVisibility(QWindow::FullScreen);
}

void GlentWindow::keyPressEvent(QKeyEvent *event)
{
    QQuickWindow::keyPressEvent(event);
}

} // namespace Vrel::Glent::Engine
