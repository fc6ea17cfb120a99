/*
 * Draws into a multisampled framebuffer and resolves it into the base class's colour texture.
 * generate() creates two framebuffers and two renderbuffers. resize() gives the renderbuffers
 * storage and attaches the texture to the resolve framebuffer. bind() then renders into m_msFbo
 * with multisampling on, and release() blits the samples into m_resolveFbo. resize() must run
 * before bind(), and each bind() must be followed by release() for the texture to get the image.
 */
#include "Engine/Fbo_MSAA.h"

#include "Engine/FboGL.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel {
namespace Glent {
namespace Engine {

Fbo_MSAA::Fbo_MSAA(int samples) : m_samples(samples)
{
    generate();
}

Fbo_MSAA::~Fbo_MSAA()
{
    // Deleting GL objects needs a current context. Without one, the names are left as they are.
    if (QOpenGLContext::currentContext())
        releaseOwn();
}

void Fbo_MSAA::generate()
{
    const FboGL::Functions &f = FboGL::functions();
    f.glGenFramebuffers(1, &m_resolveFbo);
    f.glGenFramebuffers(1, &m_msFbo);
    f.glGenRenderbuffers(1, &m_msColor);
    f.glGenRenderbuffers(1, &m_msDepth);
}

void Fbo_MSAA::releaseOwn()
{
    const FboGL::Functions &f = FboGL::functions();
    // Each name is deleted only when nonzero and is then zeroed, so calling this twice deletes
    // nothing twice.
    for (GLuint *fb : {&m_resolveFbo, &m_msFbo}) {
        if (*fb)
            f.glDeleteFramebuffers(1, fb);
        *fb = 0;
    }
    for (GLuint *rb : {&m_msColor, &m_msDepth}) {
        if (*rb)
            f.glDeleteRenderbuffers(1, rb);
        *rb = 0;
    }
}

void Fbo_MSAA::Release()
{
    GlentFrameBufferBase::Release();
    releaseOwn();
}

void Fbo_MSAA::resize(unsigned w, unsigned h)
{
    GlentFrameBufferBase::resize(w, h);
    // With a zero side no storage is made, and the objects keep their old state.
    if (w == 0 || h == 0)
        return;
    const FboGL::Functions &f = FboGL::functions();
    const FboGL::Support &s = FboGL::support();
    // Release() zeroes every name, and generate() recreates all four, so a resize after a failure
    // starts again.
    if (!m_msFbo)
        generate();
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_msColor);
    s.storageMultisample(FboGL::RENDERBUFFER, m_samples, GL_RGBA, GLsizei(w), GLsizei(h));
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_msDepth);
    s.storageMultisample(FboGL::RENDERBUFFER, m_samples, GL_DEPTH_COMPONENT, GLsizei(w), GLsizei(h));
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, 0);

    f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_resolveFbo);
    // m_texture comes from the base class and is the target of the resolve blit.
    f.glFramebufferTexture2D(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    bool complete = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER) == FboGL::FRAMEBUFFER_COMPLETE;
    if (complete) {
        f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_msFbo);
        f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, FboGL::RENDERBUFFER,
                                    m_msColor);
        f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::DEPTH_ATTACHMENT, FboGL::RENDERBUFFER,
                                    m_msDepth);
        complete = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER) == FboGL::FRAMEBUFFER_COMPLETE;
    }
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
    // If either framebuffer is incomplete, everything is dropped, and the next resize regenerates
    // it.
    if (!complete)
        Release();
}

void Fbo_MSAA::bind()
{
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, m_msFbo);
    GlentFrameBufferBase::bind();
    QOpenGLContext::currentContext()->functions()->glEnable(FboGL::MULTISAMPLE);
}

void Fbo_MSAA::release()
{
    const FboGL::Functions &f = FboGL::functions();
    QOpenGLContext::currentContext()->functions()->glDisable(FboGL::MULTISAMPLE);
    f.glBindFramebuffer(FboGL::READ_FRAMEBUFFER, m_msFbo);
    f.glBindFramebuffer(FboGL::DRAW_FRAMEBUFFER, m_resolveFbo);
    // Only colour is resolved, pixel for pixel over the whole size, and depth stays in the
    // renderbuffer.
    FboGL::support().blitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                                     GL_NEAREST);
    f.glBindFramebuffer(FboGL::READ_FRAMEBUFFER, 0);
    f.glBindFramebuffer(FboGL::DRAW_FRAMEBUFFER, 0);
}

} // namespace Engine
} // namespace Glent
} // namespace Vrel
