#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

namespace Vrel::Glent::Logic::Engineries {
class IObjectHost;
}

namespace Vrel::Glent::Logic::Controls {

// The centre bar a light control holds between a long press and the release: made by the host
// (the root view) from its screen file, fed the finger's moves in its own coordinates, given back
// on release. The bar is tracked weakly, so a bar the interface destroyed is simply gone.
class HeldBar
{
public:
    // Makes the bar `name`; false when the host has none to give (nothing is held then).
    bool create(Engineries::IObjectHost *host, const QString &name);
    bool isOpen() const { return !m_item.isNull(); }
    QQuickItem *item() const { return m_item.data(); }

    // A point of the scene (the full-window scheme) in the bar's coordinates.
    QPointF map(const QPoint &scenePos) const;
    // Calls a function of the bar's screen with the given arguments (QML functions take variants).
    void call(const char *function, const QVariant &a) const;
    void call(const char *function, const QVariant &a, const QVariant &b) const;
    QVariant property(const char *name) const;

    // Gives the bar back to the host; nothing is held afterwards.
    void release();

private:
    QPointer<QQuickItem> m_item;
    Engineries::IObjectHost *m_host = nullptr;
};

} // namespace Vrel::Glent::Logic::Controls
