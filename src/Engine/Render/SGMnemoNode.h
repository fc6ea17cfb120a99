#pragma once

#include <QSGSimpleTextureNode>

namespace Vrel::Glent::Engine {

class SGMnemoFrame2D;

// The scene-graph node of the mnemo item: shows the frame's offscreen texture, flipped because
// OpenGL frame buffers are bottom-up. Owns the frame.
class SGMnemoNode : public QSGSimpleTextureNode
{
public:
    // Render thread, context current.
    explicit SGMnemoNode(float dpr = 1.0f);
    ~SGMnemoNode() override;

    SGMnemoFrame2D *frame() const { return m_frame; }
    // Sets the rectangle, resizes the frame to it and re-sets the texture.
    void setRect(const QRectF &r);

private:
    SGMnemoFrame2D *m_frame;
};

} // namespace Vrel::Glent::Engine
