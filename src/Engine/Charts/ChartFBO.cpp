/*
 * Wraps a depth-less Fbo as a scene-graph texture, resolving the frame-buffer entry points before
 * the Fbo is made and starting it at a 10×10 placeholder. setTextureSize converts a logical size
 * to device pixels and reallocates only on a change; each createFBO call is counted, and linear
 * filtering is set only when a context is current and a texture exists. bindFBO clears the buffer
 * to transparent before painting.
 */
#include "Engine/Charts/ChartFBO.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine::Charts {

ChartFBO::ChartFBO()
{
    GlentFrameBufferBase::init();
    m_fbo = std::make_unique<Fbo>(false);
    createFBO(QSize(10, 10));
}

ChartFBO::~ChartFBO() = default;

int ChartFBO::textureId() const
{
    return int(m_fbo->texture());
}

QSize ChartFBO::textureSize() const
{
    return QSize(m_fbo->width(), m_fbo->height());
}

void ChartFBO::bind()
{
    if (QOpenGLContext *ctx = QOpenGLContext::currentContext())
        ctx->functions()->glBindTexture(GL_TEXTURE_2D, m_fbo->texture());
}

void ChartFBO::createFBO(const QSize &size)
{
    m_fbo->resize(unsigned(size.width()), unsigned(size.height()));
    ++m_allocations;
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    if (!ctx || !m_fbo->texture())
        return;
    QOpenGLFunctions *f = ctx->functions();
    f->glBindTexture(GL_TEXTURE_2D, m_fbo->texture());
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    f->glBindTexture(GL_TEXTURE_2D, 0);
}

void ChartFBO::setTextureSize(const QSizeF &logical, qreal dpr)
{
    // E.g. 200.4×100 at ratio 1.5 gives 301×150; a zero side becomes 1.
    const QSize size(qMax(1, qRound(logical.width() * dpr)), qMax(1, qRound(logical.height() * dpr)));
    if (size != textureSize())
        createFBO(size);
}

void ChartFBO::bindFBO()
{
    m_fbo->bind();
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
}

void ChartFBO::unbindFBO()
{
    m_fbo->release();
}

} // namespace Vrel::Glent::Engine::Charts
