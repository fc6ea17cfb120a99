/*
 * Wraps one bar item taken from the host. create() drops any held bar and asks the host for a new
 * one; the call and property helpers reach it while it lives; release() hands it back. Every
 * helper does nothing, or falls back, when no item is held.
 */
#include "Logic/Controls/Lighting/HeldBar.h"

#include "Logic/Engineries/IObjectHost.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Controls {

bool HeldBar::create(Engineries::IObjectHost *host, const QString &name)
{
    // Dropping the old bar first means a second create() never leaves an earlier bar unreturned,
    // even when the new one fails.
    release();
    if (!host)
        return false;
    QQuickItem *item = host->createBar(name);
    if (!item) {
        qDebug().noquote() << "Light bar" << name << "could not be created";
        return false;
    }
    m_item = item;
    m_host = host;
    return true;
}

QPointF HeldBar::map(const QPoint &scenePos) const
{
    return m_item ? m_item->mapFromScene(QPointF(scenePos)) : QPointF(scenePos);
}

void HeldBar::call(const char *function, const QVariant &a) const
{
    if (m_item && !QMetaObject::invokeMethod(m_item.data(), function, Q_ARG(QVariant, a)))
        qWarning() << "Light bar has no function" << function;
}

void HeldBar::call(const char *function, const QVariant &a, const QVariant &b) const
{
    if (m_item && !QMetaObject::invokeMethod(m_item.data(), function, Q_ARG(QVariant, a), Q_ARG(QVariant, b)))
        qWarning() << "Light bar has no function" << function;
}

QVariant HeldBar::property(const char *name) const
{
    return m_item ? m_item->property(name) : QVariant();
}

void HeldBar::release()
{
    // If the interface already destroyed the item, the QPointer is null and the host is not asked
    // to release it.
    if (m_item && m_host)
        m_host->releaseBar(m_item.data());
    m_item.clear();
    m_host = nullptr;
}

} // namespace Vrel::Glent::Logic::Controls
