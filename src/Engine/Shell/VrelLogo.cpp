/*
 * Renders three SVG status pictures at the item's height and shows the one chosen from netActive
 * and serverConnected, sizing the item's width to it. The pictures come from the view's icon
 * provider when there is one, so they follow the skin. They are rendered again on each height
 * change and each skinChanged. A tap opens a preferences ExpandBar, held through a QPointer, and
 * its tab is remembered when it closes. A press starts a repeating hold timer that toggles
 * developer mode until it is released, cancelled or hidden.
 */
#include "Engine/Shell/VrelLogo.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentImageProvider.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>

#include <cmath>

namespace Vrel::Glent::Engine {

VrelLogo::VrelLogo(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setRenderTarget(QQuickPaintedItem::Image);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_holdTimer.setInterval(HoldMs);
    // QTimer repeats by default, so a 9 s hold toggles developer mode three times. The precise
    // type keeps each step at HoldMs.
    m_holdTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_holdTimer, &QTimer::timeout, this, &VrelLogo::changeDevMode);
    // Only the height drives rendering. The width is an output that showPicture sets from the
    // picture.
    connect(this, &QQuickItem::heightChanged, this, &VrelLogo::updatePictures);
}

VrelLogo::~VrelLogo()
{
    m_holdTimer.stop();
    if (m_bar) {
        // Disconnecting first means nothing the bar emits afterwards reaches this object while it
        // is being destroyed.
        disconnect(m_bar, nullptr, this, nullptr);
        if (VrelView *v = view())
            v->releaseBar(m_bar.data());
    }
}

QString VrelLogo::pictureId(Picture picture)
{
    switch (picture) {
    case Logo:
        return QStringLiteral("quillo_logo.svg");
    case NoServer:
        return QStringLiteral("NoConnectedServer.svg");
    case NoNetwork:
        return QStringLiteral("NoConnectedWifi.svg");
    }
    return {};
}

VrelView *VrelLogo::view() const
{
    return qobject_cast<VrelView *>(qmlEngine(this));
}

void VrelLogo::setServerConnected(bool connected)
{
    if (connected == m_serverConnected)
        return;
    m_serverConnected = connected;
    emit serverConnectedChanged();
    showPicture();
}

void VrelLogo::setNetActive(bool active)
{
    if (active == m_netActive)
        return;
    m_netActive = active;
    emit netActiveChanged();
    showPicture();
}

VrelLogo::Picture VrelLogo::picture() const
{
    // A missing network wins: with both network and controller down, NoNetwork is shown.
    if (!m_netActive)
        return NoNetwork;
    return m_serverConnected ? Logo : NoServer;
}

void VrelLogo::updatePictures()
{
    renderPictures();
    showPicture();
}

void VrelLogo::renderPictures()
{
    const int h = int(height());
    VrelView *v = view();
    // i is also the Picture value, so m_images must keep the enum's order: Logo 0, NoServer 1,
    // NoNetwork 2.
    for (int i = 0; i < int(m_images.size()); ++i) {
        const QString id = pictureId(Picture(i));
        // In the skin's colours when the icon provider is there, as drawn otherwise.
        QByteArray svg;
        if (v && v->glentImages()) {
            svg = v->glentImages()->svgSource(id);
        } else {
            QFile file(QLatin1String(GlentImageProvider::Folder) + id);
            if (file.open(QIODevice::ReadOnly))
                svg = file.readAll();
        }
        QSvgRenderer renderer(svg);
        // A height under 1 or over MaxSide leaves the picture null. showPicture then keeps the
        // item's current width and paint draws nothing.
        if (h < 1 || h > GlentImageProvider::MaxSide) {
            m_images[i] = QImage();
            continue;
        }
        const QRectF box = renderer.viewBoxF();
        // The width follows the view box's aspect. A 100×40 box at height 30 gives int(30*100/40)
        // = 75 px, clamped to 1..MaxSide; an invalid SVG or a zero-height box gives a square.
        const int w = renderer.isValid() && box.height() > 0
                          ? qBound(1, int(h * box.width() / box.height()), GlentImageProvider::MaxSide)
                          : h;
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (renderer.isValid()) {
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, w, h));
        } else {
            qWarning() << "Logo: no picture" << id;
        }
        m_images[i] = image;
    }
}

void VrelLogo::showPicture()
{
    // The item takes the size of the picture it shows; set here, on the GUI thread, never in paint().
    m_shown = m_images.at(picture());
    if (!m_shown.isNull())
        setWidth(m_shown.width());
    update();
}

void VrelLogo::paint(QPainter *painter)
{
    if (!m_shown.isNull())
        painter->drawImage(QPointF(0, 0), m_shown);
}

void VrelLogo::clicked()
{
    // A second tap while the bar is open does nothing, so only one preferences bar exists at a
    // time.
    if (m_bar)
        return;
    VrelView *v = view();
    if (!v)
        return;
    ExpandBar *bar = v->createExpandBar(QStringLiteral("PreferencesBar"));
    if (!bar)
        return;
    m_bar = bar;
    // The bar's closed() signal is resolved by name at run time, through the string-based connect.
    connect(bar, SIGNAL(closed()), this, SLOT(barClosed()));
    bar->setProperty("curTab", m_curTab);
    bar->open();
}

void VrelLogo::barClosed()
{
    if (!m_bar)
        return;
    ExpandBar *bar = m_bar;
    // The tab is read before the bar is released, so the next clicked() reopens on it.
    m_curTab = bar->property("curTab").toInt();
    disconnect(bar, nullptr, this, nullptr);
    // m_bar is cleared before the release, so clicked() can create a new bar straight away.
    m_bar = nullptr;
    if (VrelView *v = view())
        v->releaseBar(bar);
    else
        bar->deleteLater();
}

void VrelLogo::beginLocChange()
{
    if (m_bar)
        m_bar->close();
}

void VrelLogo::lpressed()
{
    m_holdTimer.start();
}

void VrelLogo::released()
{
    m_holdTimer.stop();
}

void VrelLogo::canceled()
{
    // The press ended without a release (another item took the grab): a hold that nobody ends would
    // toggle developer mode every few seconds for ever.
    m_holdTimer.stop();
}

void VrelLogo::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Hiding the logo ends a running hold in the same way a cancel does.
    if (change == ItemVisibleHasChanged && !value.boolValue)
        m_holdTimer.stop();
    QQuickPaintedItem::itemChange(change, value);
}

void VrelLogo::changeDevMode()
{
    QmlGlobal *global = QmlGlobal::instance();
    if (!global)
        return;
    // The message reads devMode back after the toggle, so it reports the new state.
    global->setDevMode(!global->devMode());
    if (VrelView *v = view())
        v->showMessage(global->devMode() ? QStringLiteral("Developer mode on")
                                         : QStringLiteral("Developer mode off"));
}

} // namespace Vrel::Glent::Engine
