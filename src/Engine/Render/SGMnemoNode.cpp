/*
 * Builds a textured-quad scene-graph node that shows an SGMnemoFrame2D's texture through a
 * SceneMaterial, and draws into that frame when the window emits beforeRendering. Callers set a
 * Pending value through schedule. renderPending then runs on the render thread with a current
 * context and uses that value once. It draws or clears the frame, then rebinds the framebuffer
 * that was bound before and resets the window's GL state. setRect keeps the quad's geometry and
 * the frame's pixel size in step.
 */
#include "Engine/Render/SGMnemoNode.h"

#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Render/SceneMaterial.h"

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace Vrel::Glent::Engine {

SGMnemoNode::SGMnemoNode(QQuickWindow *window, float dpr)
    : m_window(window), m_frame(new SGMnemoFrame2D(dpr)), m_material(new SceneMaterial),
      m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4)
{
    setGeometry(&m_geometry);
    m_material->setTexture(m_frame);
    setMaterial(m_material);
    // This flag makes the node delete m_material. m_geometry is a member and gets no ownership
    // flag, and m_frame is deleted in the destructor.
    setFlag(QSGNode::OwnsMaterial);
    // A 100x100 start rectangle means the quad and the frame have a non-empty size from the start.
    setRect(QRectF(0, 0, 100, 100));
    // The frame lives and dies with the node on the render thread, where the signal comes from.
    if (m_window)
        QObject::connect(
            m_window, &QQuickWindow::beforeRendering, m_frame, [this] { renderPending(); },
            Qt::DirectConnection);
}

SGMnemoNode::~SGMnemoNode()
{
    delete m_frame;
}

void SGMnemoNode::setRect(const QRectF &r)
{
    // The geometry is rebuilt only when the rectangle changes. The frame resize and the material
    // dirty mark below run on every call.
    if (r != m_rect) {
        m_rect = r;
        // Texture rows run bottom-up: the source rectangle starts at the top edge, t = 1.
        QSGGeometry::updateTexturedRectGeometry(&m_geometry, r, QRectF(0, 1, 1, -1));
        markDirty(QSGNode::DirtyGeometry);
    }
    // Negative widths or heights clamp to zero before the unsigned cast, and fractions truncate:
    // 99.7 x 50.2 gives a 99 x 50 frame.
    m_frame->resize(unsigned(qMax(0.0, r.width())), unsigned(qMax(0.0, r.height())));
    markDirty(QSGNode::DirtyMaterial);
}

void SGMnemoNode::setVignette(const QColor &color, bool blended)
{
    // The flag becomes the shader's strength. At 1 the vignette ramp is mixed in; at 0 the texture
    // shows unchanged.
    m_material->setVignette(color, blended ? 1.0f : 0.0f);
    markDirty(QSGNode::DirtyMaterial);
}

void SGMnemoNode::renderPending()
{
    // The request is cleared before the context check, so a request that arrives while no context
    // is current is dropped, not retried.
    const Pending what = m_pending;
    m_pending = Pending::Nothing;
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    if (what == Pending::Nothing || !ctx)
        return;
    QOpenGLFunctions *f = ctx->functions();
    GLint previousFbo = 0;
    // The current framebuffer binding is saved so it can be restored after the frame draws,
    // whatever the frame binds.
    f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    if (what == Pending::Frame) {
        const bool timed = m_frame->wantsTiming();
        QElapsedTimer timer;
        timer.start();
        m_frame->render();
        if (timed) {
            f->glFinish(); // once per new multisampled buffer: the time the frame really takes
            // Nanoseconds are converted to milliseconds: 3 500 000 ns is passed as 3.5.
            m_frame->frameTimed(double(timer.nsecsElapsed()) / 1e6);
        }
    } else {
        m_frame->clear();
    }
    // Rebinds the saved framebuffer so that the scene graph goes on rendering into its own target.
    f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    if (m_window)
        m_window->resetOpenGLState();
}

} // namespace Vrel::Glent::Engine
