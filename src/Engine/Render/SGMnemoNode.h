#pragma once

#include <QSGGeometryNode>

class QQuickWindow;

namespace Vrel::Glent::Engine {

class SGMnemoFrame2D;
class SceneMaterial;

// The scene-graph node of the mnemo item: shows the frame's offscreen texture, flipped because
// OpenGL frame buffers are bottom-up, with the vignette over it unless the frame drew it into the
// texture. Owns the frame.
//
// The item records a frame into it during the synchronisation; the node draws it when the window
// starts rendering (before the scene graph samples the texture), so the GUI thread does not wait
// for the drawing.
class SGMnemoNode : public QSGGeometryNode
{
public:
    enum class Pending { Nothing, Frame, Clear };

    // Render thread, context current. window: the window whose render phase draws the frame.
    explicit SGMnemoNode(QQuickWindow *window, float dpr = 1.0f);
    ~SGMnemoNode() override;

    SGMnemoFrame2D *frame() const { return m_frame; }
    // Sets the rectangle, resizes the frame to it and re-sets the texture.
    void setRect(const QRectF &r);
    QRectF rect() const { return m_rect; }
    // The vignette the scene graph blends over the texture (none when it is in the texture).
    void setVignette(const QColor &color, bool blended);
    // What the next render phase draws into the frame's buffer: the recorded frame or black.
    void schedule(Pending what) { m_pending = what; }
    Pending pending() const { return m_pending; }

private:
    // Render phase: draws what was scheduled, then gives the window back its GL state.
    void renderPending();

    QQuickWindow *m_window;
    SGMnemoFrame2D *m_frame;
    SceneMaterial *m_material;
    QSGGeometry m_geometry;
    QRectF m_rect;
    Pending m_pending = Pending::Nothing;
};

} // namespace Vrel::Glent::Engine
