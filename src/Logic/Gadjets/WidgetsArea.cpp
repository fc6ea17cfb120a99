/*
 * Shows the tiles of one arrangement's widgets as children of this item and fades them with their
 * group's side bar. setGadjets first detaches and deletes whatever was shown, then has each widget
 * make its tile through attach and keeps the widgets that produced one. m_widgets and m_tiles grow
 * together, so the same index names a widget and its tile. progressState then sets the opacity of
 * one group's tiles.
 */
#include "Logic/Gadjets/WidgetsArea.h"

#include "Engine/Shell/VrelView.h"
#include "Logic/Gadjets/Widget.h"

#include <QQmlEngine>

namespace Vrel::Glent::Logic::Gadjets {

namespace {

// Side-bar states below this one show no widgets.
constexpr int Expanded = 2;
constexpr int Collapsed = 1;

} // namespace

WidgetsArea::WidgetsArea(QQuickItem *parent) : QQuickItem(parent) {}

WidgetsArea::~WidgetsArea() = default;

// Entries stay aligned with widgets(); a tile deleted elsewhere shows up as null, not as a missing
// entry.
QVector<QQuickItem *> WidgetsArea::tiles() const
{
    QVector<QQuickItem *> out;
    for (const QPointer<QQuickItem> &tile : m_tiles)
        out.append(tile.data());
    return out;
}

void WidgetsArea::setGadjets(const QVector<QSharedPointer<Widget>> &widgets)
{
    // A second arrangement's widgets replace the first's, never pile on them.
    if (!m_widgets.isEmpty() || !childItems().isEmpty()) {
        for (const QSharedPointer<Widget> &w : qAsConst(m_widgets)) {
            if (w)
                w->detach();
        }
        clearGadjets();
    }
    // When the engine is not a VrelView, a widget keeps any view it was given before.
    auto *view = qobject_cast<Engine::VrelView *>(qmlEngine(this));
    for (const QSharedPointer<Widget> &widget : widgets) {
        if (!widget)
            continue;
        if (view)
            widget->setView(view);
        // A widget without a tile is not kept, so m_widgets holds only widgets whose tile is
        // shown.
        QQuickItem *tile = widget->attach();
        if (!tile)
            continue;
        // The QObject parent makes this area the tile's owner, and the item parent puts it on
        // screen; it stays invisible until progressState raises its opacity.
        tile->setParent(this);
        tile->setParentItem(this);
        tile->setOpacity(0.0);
        m_widgets.append(widget);
        m_tiles.append(tile);
    }
}

void WidgetsArea::clearGadjets()
{
    m_widgets.clear();
    m_tiles.clear();
    // Every child item goes, not only the listed tiles. It is hidden and unparented at once so it
    // leaves the scene now, while deletion waits for the event loop.
    for (QQuickItem *child : childItems()) {
        child->setVisible(false);
        child->setParentItem(nullptr);
        child->deleteLater();
    }
}

void WidgetsArea::progressState(int nGroup, int startState, int targetState, float progress)
{
    // Collapsing from a visible state fades out: start 2, target 1, progress 0.25 gives 0.75.
    // Expanding from Collapsed fades in: start 1, target 2, progress 0.25 gives 0.25. Any other
    // expanding start stays fully opaque.
    qreal opacity;
    if (targetState < Expanded)
        opacity = (startState < Expanded ? 0.0 : 1.0) * (1.0 - qreal(progress));
    else
        opacity = startState == Collapsed ? qreal(progress) : 1.0;
    for (int i = 0; i < m_widgets.size(); ++i) {
        if (m_widgets[i] && m_widgets[i]->group() == nGroup && m_tiles[i])
            m_tiles[i]->setOpacity(opacity);
    }
}

} // namespace Vrel::Glent::Logic::Gadjets
