/*
 * Renders through a frame buffer whose colour attachment is the base class's texture taken as a
 * 2-sample target, beside a multisampled depth renderbuffer. resize() rebuilds storage and
 * attachments on each call, and release() only unbinds because the driver resolves implicitly. All
 * calls go through FboGL::functions() and support(), so init() and the render-to-texture probe
 * must have run first.
 */
#include "Engine/Render/Buffers/Fbo_MSRT.h"

#include "Engine/Render/Buffers/FboGL.h"

#include <QOpenGLContext>

namespace Vrel::Glent::Engine {

namespace {
constexpr int SAMPLES = 2;
}

Fbo_MSRT::Fbo_MSRT()
{
    const FboGL::Functions &f = FboGL::functions();
    f.glGenFramebuffers(1, &m_fbo);
    f.glGenRenderbuffers(1, &m_msDepth);
}

Fbo_MSRT::~Fbo_MSRT()
{
    // Skipped without a current context; the base destructor then deletes the texture and quad
    // under the same test.
    if (QOpenGLContext::currentContext())
        releaseOwn();
}

void Fbo_MSRT::releaseOwn()
{
    const FboGL::Functions &f = FboGL::functions();
    if (m_fbo)
        f.glDeleteFramebuffers(1, &m_fbo);
    if (m_msDepth)
        f.glDeleteRenderbuffers(1, &m_msDepth);
    m_fbo = 0;
    m_msDepth = 0;
}

void Fbo_MSRT::Release()
{
    GlentFrameBufferBase::Release();
    releaseOwn();
}

void Fbo_MSRT::resize(unsigned w, unsigned h)
{
    GlentFrameBufferBase::resize(w, h);
    if (w == 0 || h == 0)
        return;
    const FboGL::Functions &f = FboGL::functions();
    const FboGL::Support &s = FboGL::support();
    // After a Release() both names are 0, so the pair is generated again before use.
    if (!m_fbo) {
        f.glGenFramebuffers(1, &m_fbo);
        f.glGenRenderbuffers(1, &m_msDepth);
    }
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_msDepth);
    s.msrtStorageMultisample(FboGL::RENDERBUFFER, SAMPLES, fboDepthFormat(), GLsizei(w), GLsizei(h));
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, 0);
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_fbo);
    s.framebufferTexture2DMultisample(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture,
                                      0, SAMPLES);
    f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::DEPTH_ATTACHMENT, FboGL::RENDERBUFFER, m_msDepth);
    const bool complete = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER) == FboGL::FRAMEBUFFER_COMPLETE;
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
    // Goes through the virtual Release(), which deletes the texture and both names and sets width
    // and height to 0.
    if (!complete)
        Release();
}

void Fbo_MSRT::bind()
{
    GlentFrameBufferBase::bind();
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, m_fbo);
}

void Fbo_MSRT::release()
{
    // Unbinding is all that is needed; the driver resolves into the texture, so no blit follows.
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
}

} // namespace Vrel::Glent::Engine
