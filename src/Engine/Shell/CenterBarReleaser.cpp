#include "Engine/Shell/CenterBarReleaser.h"

#include <QMetaObject>
#include <QQuickItem>

namespace Vrel::Glent::Engine {

CenterBarReleaser::CenterBarReleaser(QQuickItem *bar) : QObject(bar), m_bar(bar)
{
    connect(bar, SIGNAL(closed()), this, SLOT(barClosed()));
}

void CenterBarReleaser::barClosed()
{
    // After the handlers of closed() (and the bar's own animation step) are done.
    QMetaObject::invokeMethod(this, "releaseIfClosed", Qt::QueuedConnection);
}

void CenterBarReleaser::releaseIfClosed()
{
    if (!m_bar || m_bar->isVisible() || m_bar->property("state").toString() == QLatin1String("expanded"))
        return;
    m_bar->deleteLater();
}

} // namespace Vrel::Glent::Engine
