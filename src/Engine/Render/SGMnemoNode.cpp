#include "Engine/Render/SGMnemoNode.h"

#include "Engine/Render/SGMnemoFrame2D.h"

namespace Vrel::Glent::Engine {

SGMnemoNode::SGMnemoNode(float dpr) : m_frame(new SGMnemoFrame2D(dpr))
{
    QSGSimpleTextureNode::setRect(QRectF(0, 0, 100, 100));
    setTextureCoordinatesTransform(QSGSimpleTextureNode::MirrorVertically);
    setTexture(m_frame);
}

SGMnemoNode::~SGMnemoNode()
{
    delete m_frame;
}

void SGMnemoNode::setRect(const QRectF &r)
{
    QSGSimpleTextureNode::setRect(r);
    m_frame->resize(unsigned(qMax(0.0, r.width())), unsigned(qMax(0.0, r.height())));
    setTexture(m_frame);
    markDirty(QSGNode::DirtyMaterial);
}

} // namespace Vrel::Glent::Engine
