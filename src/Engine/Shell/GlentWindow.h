#pragma once

#include <QQuickWindow>

namespace Vrel::Glent::Engine {

// Root window of main.qml: full screen from the start.
class GlentWindow : public QQuickWindow
{
    Q_OBJECT

public:
    explicit GlentWindow(QWindow *parent = nullptr);

signals:
    // Handled in main.qml (closes the current centre bar, else goes back a location).
    void backPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Vrel::Glent::Engine
