/*
 * Base of the dashboard tiles. It holds the tile's placement (anchor, shift and size in grid
 * cells), its view, its QML source and its bound object. attach creates the QML item in the view's
 * context, hooks its clicked() signal and places it through position on the view's grid.
 * Subclasses call Widget::attach before configuring the tile and do their own cleanup before
 * Widget::detach, since that clears m_tile.
 */
#include "Logic/Gadjets/Widget.h"

#include "Engine/Shell/GlentUI.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/IEngineeringObject.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <algorithm>

namespace Vrel::Glent::Logic::Gadjets {

namespace {

int cells(int n)
{
    // Keeps every cell count between 0 and MaxCells, so negative input becomes 0.
    return std::clamp(n, 0, Widget::MaxCells);
}

} // namespace

Widget::Widget(QObject *parent) : Engine::ISceneWidget(parent) {}

Widget::~Widget() = default;

void Widget::setView(Engine::VrelView *view)
{
    m_view = view;
}

Engine::VrelView *Widget::view() const
{
    return m_view;
}

QQuickItem *Widget::tile() const
{
    return m_tile;
}

Engineries::IEngineeringObject *Widget::engObj() const
{
    return m_engObj;
}

void Widget::setAnchor(const QString &anchor)
{
    // An unknown anchor name leaves the previous anchor in place.
    if (anchor == QLatin1String("LeftUp"))
        m_anchor = LeftUp;
    else if (anchor == QLatin1String("LeftDown"))
        m_anchor = LeftDown;
    else if (anchor == QLatin1String("RightUp"))
        m_anchor = RightUp;
    else if (anchor == QLatin1String("RightDown"))
        m_anchor = RightDown;
}

void Widget::setShift(int x, int y)
{
    // The free columns and rows are added before clamping: a shift of 1 lands FreeColumns + 1
    // cells in.
    m_shift = QPoint(cells(x + FreeColumns), cells(y + FreeRows));
}

void Widget::setSize(int w, int h)
{
    m_size = QSize(cells(w), cells(h));
}

void Widget::setEngObj(Engineries::IEngineeringObject *object)
{
    m_engObj = object;
}

QRectF Widget::position(const Engine::GlentUI &ui, Anchor anchor, QPoint shift, QSize size, QSizeF tile)
{
    // A size of 0 cells means the tile keeps its own width or height.
    const qreal w = size.width() > 0 ? qreal(ui.size(float(size.width()))) : tile.width();
    const qreal h = size.height() > 0 ? qreal(ui.size(float(size.height()))) : tile.height();
    const qreal gap = ui.i();
    const bool right = anchor == RightUp || anchor == RightDown;
    const bool down = anchor == LeftDown || anchor == RightDown;
    // Right and bottom anchors count the shift from the far edge and end one gap short of it. With
    // 12 columns and shift 2, the tile's right side is at xOffset(10) minus the gap.
    const qreal x = right ? ui.xOffset(ui.columns() - shift.x()) - w - gap : ui.xOffset(shift.x());
    const qreal y = down ? ui.yOffset(ui.rows() - shift.y()) - h - gap : ui.yOffset(shift.y());
    return QRectF(x, y, w, h);
}

QQuickItem *Widget::attach()
{
    if (m_url.isEmpty())
        return nullptr;
    if (!m_view) {
        qDebug() << "Widget" << m_title << "has no view to make its tile in";
        return nullptr;
    }
    QQmlComponent component(m_view, m_url);
    // create is tried only on a ready component, so a bad URL leaves object null.
    QObject *object = component.isReady() ? component.create(m_view->rootContext()) : nullptr;
    auto *tile = qobject_cast<QQuickItem *>(object);
    if (!tile) {
        qDebug() << "Widget" << m_url.toString() << "failed:" << component.errorString();
        // A root object that is not a QQuickItem is deleted at once.
        delete object;
        return nullptr;
    }
    // C++ ownership keeps the QML engine from collecting the tile while m_tile still points to it.
    QQmlEngine::setObjectOwnership(tile, QQmlEngine::CppOwnership);
    m_tile = tile;
    tile->setProperty("group", m_group);
    // Checked first, because QML tiles without a clicked() signal would make connect fail.
    if (tile->metaObject()->indexOfSignal("clicked()") >= 0)
        connect(tile, SIGNAL(clicked()), this, SLOT(clicked()));
    calcPosition();
    return tile;
}

void Widget::detach()
{
    // Drops every connection from this widget's own signals, then the tile's connections to it.
    // Only the pointer is cleared: this method does not delete the tile item.
    disconnect();
    if (m_tile)
        disconnect(m_tile, nullptr, this, nullptr);
    m_tile.clear();
}

void Widget::calcPosition()
{
    // Placement needs the tile, the view and the view's grid, and is skipped when any is missing.
    if (!m_tile || !m_view || !m_view->ui())
        return;
    const QRectF r = position(*m_view->ui(), m_anchor, m_shift, m_size, m_tile->size());
    m_tile->setSize(r.size());
    m_tile->setPosition(r.topLeft());
}

} // namespace Vrel::Glent::Logic::Gadjets
