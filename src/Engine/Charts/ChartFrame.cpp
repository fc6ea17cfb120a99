/*
 * Keeps an offscreen ChartFBO behind a texture node and repaints it only when dirty. Update marks
 * the picture dirty; updatePaintNode, in the render thread, creates node and texture on first use
 * and calls init, sizes the texture to the item's whole logical pixels, and when dirty, visible
 * and at least 1×1 runs the subclass's paint through a QPainter on the bound buffer. The texture
 * is mirrored vertically because GL rows run bottom-up.
 */
#include "Engine/Charts/ChartFrame.h"

#include "Engine/Charts/ChartFBO.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGSimpleTextureNode>
#include <cmath>

namespace Vrel::Glent::Engine::Charts {

ChartFrame::ChartFrame(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Update skips update() while hidden and only sets the flag, so showing the item again must
    // call it to get the stale picture drawn.
    connect(this, &QQuickItem::visibleChanged, this, &ChartFrame::Update);
}

ChartFrame::~ChartFrame()
{
    releaseResources();
}

void ChartFrame::releaseResources()
{
    // The node goes with the window's scene graph; the texture is ours and is freed in the render
    // thread, where its context lives.
    if (!m_texture)
        return;
    ChartFBO *texture = m_texture;
    m_texture = nullptr;
    m_node = nullptr;
    // Deletion is queued as a render job so the texture is freed in the render thread; without a
    // window it is deleted at once.
    if (window())
        window()->scheduleRenderJob(QRunnable::create([texture] { delete texture; }), QQuickWindow::NoStage);
    else
        delete texture;
}

QSize ChartFrame::frameSize() const
{
    return m_texture ? m_texture->textureSize() : QSize(-1, -1);
}

int ChartFrame::textureAllocations() const
{
    return m_texture ? m_texture->allocations() : 0;
}

qreal ChartFrame::devicePixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void ChartFrame::Update()
{
    m_dirty = true;
    if (isVisible())
        update();
}

QSGNode *ChartFrame::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    if (!ctx)
        return oldNode; // no GL scene graph: nothing to paint into
    // The scene graph drops the node when the item leaves its window; start again with a new one.
    if (!oldNode && m_node) {
        delete m_texture;
        m_texture = nullptr;
        m_node = nullptr;
    }
    const QSizeF logical(qMax(0.0, std::trunc(width())), qMax(0.0, std::trunc(height())));
    if (!m_node) {
        m_node = new QSGSimpleTextureNode;
        m_texture = new ChartFBO;
        m_node->setTexture(m_texture);
        m_node->setTextureCoordinatesTransform(QSGSimpleTextureNode::MirrorVertically);
        m_node->setRect(boundingRect());
        init();
        m_dirty = true;
    }
    m_node->setRect(boundingRect());
    const int allocations = m_texture->allocations();
    m_texture->setTextureSize(logical, devicePixelRatio());
    if (m_texture->allocations() != allocations)
        m_dirty = true; // a new texture holds nothing yet

    if (m_dirty && isVisible() && width() >= 1.0 && height() >= 1.0) {
        m_dirty = false;
        QOpenGLFunctions *f = ctx->functions();
        GLint previousFbo = 0;
        // The caller's frame-buffer binding is saved and restored afterwards, since the scene
        // graph may be drawing into its own.
        f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
        m_texture->bindFBO();
        {
            QOpenGLPaintDevice device(m_texture->textureSize());
            QPainter painter(&device);
            painter.setRenderHint(QPainter::Antialiasing, false);
            paint(&painter);
        }
        m_texture->unbindFBO();
        f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
        // The raw GL calls changed state the scene graph does not track; this resets it.
        if (window())
            window()->resetOpenGLState();
    }
    m_node->setTexture(m_texture);
    m_node->markDirty(QSGNode::DirtyMaterial);
    return m_node;
}

} // namespace Vrel::Glent::Engine::Charts
