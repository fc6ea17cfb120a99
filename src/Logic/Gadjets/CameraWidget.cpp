/*
 * Shows a camera's stream on a dashboard tile and full screen. The maker registered for "Camera"
 * binds the widget to a CameraObject. attach starts playback on the QML tile. clicked opens one
 * viewer bar, which holds the stream while the tile pauses. fsClosed or detach release the bar,
 * and the tile resumes or stops. m_bar is a QPointer, so it empties itself if the bar is destroyed
 * elsewhere.
 */
#include "Logic/Gadjets/CameraWidget.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "Logic/Engineries/Intercom/CameraObject.h"

#include <QDebug>
#include <QQuickItem>
#include <QVariant>

namespace Vrel::Glent::Logic::Gadjets {

void CameraWidget::registerMaker()
{
    Data::Locations::makers().widgets.insert(
        QStringLiteral("Camera"), [](const Data::Locations::ObjectPtr &object) -> QSharedPointer<Widget> {
            // The maker accepts only camera objects; for anything else it returns a null widget
            // and logs the device id, or 0 when the object pointer is null.
            auto *camera = qobject_cast<Engineries::CameraObject *>(object.data());
            if (!camera) {
                qDebug().noquote() << "Camera widget without a camera:" << (object ? object->devId() : 0u);
                return {};
            }
            auto widget = QSharedPointer<CameraWidget>::create();
            widget->setEngObj(camera);
            return widget;
        });
}

CameraWidget::CameraWidget(QObject *parent) : Widget(parent)
{
    setGroup(Engineries::IEngineeringObject::HANDLING);
    setUrl(QUrl(QString::fromLatin1(TileUrl)));
}

CameraWidget::~CameraWidget()
{
    if (m_bar) {
        // Disconnecting before close keeps the bar's closed() signal from calling fsClosed on a
        // widget that is being destroyed.
        disconnect(m_bar, nullptr, this, nullptr);
        m_bar->close();
    }
}

Engine::ExpandBar *CameraWidget::bar() const
{
    return m_bar;
}

QString CameraWidget::path() const
{
    const auto *camera = qobject_cast<const Engineries::CameraObject *>(engObj());
    // Empty when the widget has no camera bound.
    return camera ? camera->getPath() : QString();
}

QString CameraWidget::codec() const
{
    const auto *camera = qobject_cast<const Engineries::CameraObject *>(engObj());
    return camera ? camera->getCodec() : QString();
}

QQuickItem *CameraWidget::attach()
{
    QQuickItem *tile = Widget::attach();
    // Without a bound object the tile is created but nothing is played.
    if (tile && engObj()) {
        tile->setProperty("camName", title());
        QMetaObject::invokeMethod(tile, "play", Q_ARG(QVariant, path()), Q_ARG(QVariant, codec()));
    }
    return tile;
}

void CameraWidget::detach()
{
    // The viewer bar goes first, so its closed() signal cannot resume a tile that is about to be
    // dropped.
    if (m_bar) {
        disconnect(m_bar, nullptr, this, nullptr);
        m_bar->close();
        m_bar.clear();
    }
    // Must run before Widget::detach, which clears m_tile.
    if (m_tile)
        QMetaObject::invokeMethod(m_tile, "stop");
    Widget::detach();
}

void CameraWidget::clicked()
{
    // A second tap while the bar is open does nothing, so only one viewer bar exists per widget.
    if (!engObj() || m_bar || !m_view)
        return;
    Engine::ExpandBar *bar = m_view->createExpandBar(QStringLiteral("CameraViewerBar"));
    if (!bar)
        return;
    m_bar = bar;
    connect(bar, SIGNAL(opened()), this, SLOT(fsOpened()));
    connect(bar, SIGNAL(closed()), this, SLOT(fsClosed()));
    // Falls back to the object's name when the tile has no title.
    const QString name = title().isEmpty() ? engObj()->name() : title();
    // The bar is reused across cameras, so it is emptied first; this camera then becomes its only
    // entry, at index 0.
    QMetaObject::invokeMethod(bar, "clearCams");
    QMetaObject::invokeMethod(bar, "addCam", Q_ARG(QVariant, name), Q_ARG(QVariant, path()),
                              Q_ARG(QVariant, codec()));
    bar->setProperty("current", 0);
    // The tile's picture waits under the full-screen one.
    if (m_tile)
        QMetaObject::invokeMethod(m_tile, "pause");
    bar->open();
}

void CameraWidget::fsClosed()
{
    if (m_bar)
        disconnect(m_bar, nullptr, this, nullptr);
    // Cleared even when the bar is already gone, so the next tap can open a new one.
    m_bar.clear();
    if (m_tile)
        QMetaObject::invokeMethod(m_tile, "resume");
}

} // namespace Vrel::Glent::Logic::Gadjets
