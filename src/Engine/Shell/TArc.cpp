/*
 * Paints a corner bracket as two 3-pixel lines. setMode computes their end points from the item's
 * current width and height; paint only strokes the stored lines. A later resize therefore doesn't
 * move them until setMode runs again.
 */
#include "Engine/Shell/TArc.h"

#include <QPainter>
#include <QPen>

namespace Vrel::Glent::Engine {

TArc::TArc(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void TArc::setMode(int mode)
{
    const qreal w = width();
    const qreal h = height();
    switch (mode) {
    case 1: // upper-left
        // The 2 px inset keeps the 3 px vertical line inside the item. A 40×20 item in mode 1 gets
        // (2,20)→(2,0) and (2,0)→(40,0).
        m_first = QLineF(2, h, 2, 0);
        m_second = QLineF(2, 0, w, 0);
        break;
    case 2: // lower-right
        m_first = QLineF(w - 2, 0, w - 2, h);
        m_second = QLineF(w - 2, h, 0, h);
        break;
    case 3: // upper-right
        m_first = QLineF(w - 2, h, w - 2, 0);
        m_second = QLineF(w - 2, 0, 0, 0);
        break;
    default: // lower-left
        m_first = QLineF(2, 0, 2, h);
        m_second = QLineF(2, h, w, h);
        break;
    }
    // The lines are rebuilt and repainted even when the mode is the same, so setting it again
    // after a resize refreshes them. Only a real change emits modeChanged.
    const bool changed = m_mode != mode;
    m_mode = mode;
    update();
    if (changed)
        emit modeChanged();
}

void TArc::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void TArc::paint(QPainter *painter)
{
    QPen pen(m_color);
    pen.setWidth(3);
    painter->setPen(pen);
    painter->drawLine(m_first);
    painter->drawLine(m_second);
}

} // namespace Vrel::Glent::Engine
