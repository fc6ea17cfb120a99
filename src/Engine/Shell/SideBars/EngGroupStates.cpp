/*
 * Keeps a side bar's per-state widths and active flag as notifying QML properties and maps a state
 * number to a width. One full size is shared by every bar through a file-level static; the
 * side-bar manager writes it, and it serves as the full-screen width.
 */
#include "Engine/Shell/SideBars/EngGroupStates.h"

namespace Vrel::Glent::Engine {

namespace {
QSize s_fullSize;
}

EngGroupStates::EngGroupStates(QQuickItem *parent) : QQuickItem(parent) {}

void EngGroupStates::setCollapsedWidth(int w)
{
    // The hidden state has no property of its own. It takes every value written as collapsed
    // width, and it is stored before the equality check so that it follows even an unchanged
    // write.
    m_hiddenWidth = w;
    if (w == m_collapsedWidth)
        return;
    m_collapsedWidth = w;
    emit collapsedWidthChanged();
}

void EngGroupStates::setExpandedWidth(int w)
{
    if (w == m_expandedWidth)
        return;
    m_expandedWidth = w;
    emit expandedWidthChanged();
}

void EngGroupStates::setMonopolyWidth(int w)
{
    if (w == m_monopolyWidth)
        return;
    m_monopolyWidth = w;
    emit monopolyWidthChanged();
}

void EngGroupStates::setSuperWidth(int w)
{
    if (w == m_superWidth)
        return;
    m_superWidth = w;
    emit superWidthChanged();
}

void EngGroupStates::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

QSize EngGroupStates::fullSize()
{
    return s_fullSize;
}

void EngGroupStates::setFullSize(const QSize &size)
{
    s_fullSize = size;
}

int EngGroupStates::stateWidth(int state) const
{
    switch (state) {
    case HIDDEN:
        return m_hiddenWidth;
    case EXPANDED:
        return m_expandedWidth;
    case EXCLUSIVE:
        return m_monopolyWidth;
    case SUPER:
        return m_superWidth;
    case FULLSCREEN:
        return s_fullSize.width();
    case COLLAPSED:
    default:
        return m_collapsedWidth;
    }
}

void EngGroupStates::setChildrenOpacity(double opacity)
{
    if (m_childrenContainer)
        m_childrenContainer->setOpacity(opacity);
}

void EngGroupStates::componentComplete()
{
    QQuickItem::componentComplete();
    // Looked up once, after QML has built the children. A bar without an item of that name leaves
    // setChildrenOpacity with nothing to do.
    m_childrenContainer = findChild<QQuickItem *>(QStringLiteral("childrenContainer"));
}

} // namespace Vrel::Glent::Engine
