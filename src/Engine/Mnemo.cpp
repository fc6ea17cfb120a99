/*
 * Draws a scene item that only fills its bounds with the skin's background colour. It emits
 * glReady once, on its first paint synchronisation. Setters and slots only store values and
 * request a repaint.
 */
#include "Engine/Mnemo.h"

#include "Engine/QmlGlobal.h"

#include <QSGSimpleRectNode>

namespace Vrel::Glent::Engine {

Mnemo::Mnemo(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
    // Only the left mouse button reaches this item.
    setAcceptedMouseButtons(Qt::LeftButton);
    updateSkin();
}

void Mnemo::setCtrlsOpacity(float v)
{
    if (v == m_ctrlsOpacity)
        return;
    m_ctrlsOpacity = v;
    emit ctrlsOpacityChanged();
    update();
}

void Mnemo::setViewPort(const QRect &r)
{
    if (r == m_viewPort)
        return;
    m_viewPort = r;
    emit viewPortChanged();
}

void Mnemo::Update()
{
    update();
}

void Mnemo::updateSkin()
{
    if (QObject *skin = skinSettings()) {
        const QColor c = skin->property("applicationBackgroundColor").value<QColor>();
        if (c.isValid())
            m_background = c;
    }
    update();
}

// The argument is ignored, and only a repaint follows.
void Mnemo::setWireframe(bool)
{
    update();
}

void Mnemo::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    setViewPort(QRect(0, 0, int(newGeometry.width()) - 1, int(newGeometry.height()) - 1));
    update();
}

// Render thread, GUI thread blocked.
QSGNode *Mnemo::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    auto *rect = static_cast<QSGSimpleRectNode *>(node);
    if (!rect)
        rect = new QSGSimpleRectNode;
    rect->setRect(boundingRect());
    rect->setColor(m_background);
    // The first synchronisation emits glReady, and later ones never do.
    if (!m_readySent) {
        m_readySent = true;
        emit glReady();
    }
    return rect;
}

} // namespace Vrel::Glent::Engine
