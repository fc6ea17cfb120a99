#include "Engine/Render/Buffers/Fbo.h"

#include "Engine/Render/Buffers/FboGL.h"

#include <QDebug>
#include <QOpenGLContext>

namespace Vrel::Glent::Engine {

Fbo::Fbo(bool withDepth) : m_withDepth(withDepth)
{
    const FboGL::Functions &f = FboGL::functions();
    f.glGenFramebuffers(1, &m_fbo);
    if (withDepth)
        f.glGenRenderbuffers(1, &m_depth);
}

Fbo::~Fbo()
{
    // Deleting GL names needs a current context. Without one, this destructor frees nothing.
    if (QOpenGLContext::currentContext())
        releaseOwn();
}

void Fbo::releaseOwn()
{
    const FboGL::Functions &f = FboGL::functions();
    if (m_fbo)
        f.glDeleteFramebuffers(1, &m_fbo);
    if (m_depth)
        f.glDeleteRenderbuffers(1, &m_depth);
    m_fbo = 0;
    m_depth = 0;
}

void Fbo::Release()
{
    GlentFrameBufferBase::Release();
    releaseOwn();
}

void Fbo::resize(unsigned w, unsigned h)
{
    // The same size returns at once, so a repeated resize(800, 600) does no GL work.
    if (int(w) == m_width && int(h) == m_height)
        return;
    GlentFrameBufferBase::resize(w, h);
    // The base records the zero size, but no storage is attached.
    if (w == 0 || h == 0)
        return;
    const FboGL::Functions &f = FboGL::functions();
    // After a failed check everything was released: start over with fresh names.
    if (!m_fbo) {
        f.glGenFramebuffers(1, &m_fbo);
        if (m_withDepth)
            f.glGenRenderbuffers(1, &m_depth);
    }
    // The depth storage is sized to match the colour texture before both are attached.
    if (m_depth) {
        f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_depth);
        f.glRenderbufferStorage(FboGL::RENDERBUFFER, fboDepthFormat(), GLsizei(w), GLsizei(h));
        f.glBindRenderbuffer(FboGL::RENDERBUFFER, 0);
    }
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_fbo);
    f.glFramebufferTexture2D(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    if (m_depth)
        f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::DEPTH_ATTACHMENT, FboGL::RENDERBUFFER,
                                    m_depth);
    const GLenum status = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER);
    // The default framebuffer is bound again whatever the status, so a resize never leaves this
    // buffer bound.
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
    if (status != FboGL::FRAMEBUFFER_COMPLETE) {
        // Release frees all names and sets m_fbo to 0, so the next resize of a different size
        // generates fresh names.
        Release();
        qWarning() << "eeerrrrrr";
    }
}

void Fbo::bind()
{
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, m_fbo);
    GlentFrameBufferBase::bind();
}

// Only unbinds to the default framebuffer. Unlike Release, it frees nothing.
void Fbo::release()
{
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
}

} // namespace Vrel::Glent::Engine
