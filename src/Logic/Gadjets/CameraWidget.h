#pragma once

#include "Logic/Gadjets/Widget.h"

namespace Vrel::Glent::Engine {
class ExpandBar;
}

namespace Vrel::Glent::Logic::Gadjets {

// The live picture of one camera as a dashboard tile (Widgets/CameraWidget.qml, handling group).
// The tile plays the camera's stream while it exists; a tap opens the camera full screen in the
// camera viewer bar.
class CameraWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr const char *TileUrl = "qrc:/Widgets/CameraWidget.qml";

    // Makes camera tiles for the widgets of type "Camera" (Data::Locations::makers()).
    static void registerMaker();

    explicit CameraWidget(QObject *parent = nullptr);
    ~CameraWidget() override;

    Engine::ExpandBar *bar() const;

public slots:
    QQuickItem *attach() override;
    void detach() override;
    void clicked() override;

private slots:
    void fsOpened() {}
    void fsClosed();

private:
    QString path() const;
    QString codec() const;

    QPointer<Engine::ExpandBar> m_bar;
};

} // namespace Vrel::Glent::Logic::Gadjets
