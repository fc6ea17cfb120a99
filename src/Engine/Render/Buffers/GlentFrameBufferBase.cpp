/*
 * Owns the colour texture that every subclass renders into, plus the vignette quad and its
 * program. resize() gives the texture storage and resets the viewport, bind() applies that
 * viewport, and Release() deletes quad and texture and zeroes the size until the next nonzero
 * resize() re-creates them.
 */
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"

#include "Engine/Render/Buffers/FboGL.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine {

namespace {
QOpenGLFunctions *gl()
{
    return QOpenGLContext::currentContext()->functions();
}

// Four (x, y, s, t) vertices at the clip-space corners, drawn as one triangle fan that covers the
// buffer.
const float QUAD[16] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
} // namespace

GlentFrameBufferBase::GlentFrameBufferBase()
{
    createQuad();
    allocateTexture();
    m_program.Init();
}

void GlentFrameBufferBase::createQuad()
{
    m_quad.setUsagePattern(QOpenGLBuffer::StaticDraw);
    if (m_quad.create() && m_quad.bind()) {
        m_quad.allocate(QUAD, int(sizeof(QUAD)));
        m_quad.release();
    } else {
        qWarning() << "MnemoRenderBuffer: failed to create vbo";
    }
}

GlentFrameBufferBase::~GlentFrameBufferBase()
{
    // Qualified call: only the base's objects are deleted here; subclasses delete their own names
    // in their destructors.
    if (QOpenGLContext::currentContext())
        GlentFrameBufferBase::Release();
}

void GlentFrameBufferBase::allocateTexture()
{
    if (m_texture)
        return;
    QOpenGLFunctions *f = gl();
    f->glGenTextures(1, &m_texture);
    f->glBindTexture(GL_TEXTURE_2D, m_texture);
    f->glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 9728.0f);
    f->glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, 9728.0f);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    f->glBindTexture(GL_TEXTURE_2D, 0);
}

void GlentFrameBufferBase::Release()
{
    if (m_quad.isCreated())
        m_quad.destroy();
    if (m_texture) {
        gl()->glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    // Nothing is allocated any more: the next resize starts over, whatever the size.
    m_width = 0;
    m_height = 0;
}

void GlentFrameBufferBase::resize(unsigned w, unsigned h)
{
    m_width = int(w);
    m_height = int(h);
    // A zero side stores the size but allocates nothing, so the texture gets no storage.
    if (w == 0 || h == 0)
        return;
    if (!m_quad.isCreated())
        createQuad();
    allocateTexture();
    QOpenGLFunctions *f = gl();
    f->glBindTexture(GL_TEXTURE_2D, m_texture);
    // Storage is re-specified on every resize, with no initial data; the texture keeps its name.
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    setViewport(QRect(0, 0, int(w), int(h)));
}

void GlentFrameBufferBase::bind()
{
    // The stored corners are inclusive: QRect(0, 0, 800, 600) gives right 799, so the width is 799
    // - 0 + 1 = 800.
    gl()->glViewport(m_x0, m_y0, m_x1 - m_x0 + 1, m_y1 - m_y0 + 1);
}

void GlentFrameBufferBase::release() {}

void GlentFrameBufferBase::setViewport(const QRect &r)
{
    m_x0 = r.left();
    m_y0 = r.top();
    m_x1 = r.right();
    m_y1 = r.bottom();
}

void GlentFrameBufferBase::init()
{
    // Replaces the whole table, so a later call with another context current re-resolves every
    // entry.
    FboGL::functions() = FboGL::resolveFunctions(FboGL::contextResolver());
}

GLenum GlentFrameBufferBase::fboDepthFormat()
{
    return FboGL::functions().depthFormat;
}

void GlentFrameBufferBase::DrawShadow(const QColor &c)
{
    QOpenGLFunctions *f = gl();
    f->glEnable(GL_BLEND);
    if (!m_program.bind())
        return;
    m_program.Viewport(m_width, m_height);
    // The quad is gone after a Release(); then the program is released and nothing is drawn.
    const bool bound = m_quad.isCreated() && m_quad.bind();
    if (!bound) {
        qWarning() << "GlentFrameBufferBase::DrawFrameBuffer" << (m_quad.isCreated() ? "true" : "false");
        m_program.release();
        return;
    }
    m_program.bindAttributes();
    m_program.setColor(c);
    f->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    m_program.releaseAttributes();
    m_quad.release();
    m_program.release();
}

} // namespace Vrel::Glent::Engine
