/*
 * Keeps two frame buffers: m_msFbo, with multisampled colour and depth renderbuffers that bind()
 * directs drawing into, and m_resolveFbo, holding the base class's texture, which release()
 * resolves into through the subclass's resolve(). resize() allocates storage through the subclass
 * hooks and attaches everything; if either frame buffer is incomplete the whole buffer is
 * released.
 */
#include "Engine/Render/Buffers/MultisampleFbo.h"

#include "Engine/Render/Buffers/FboGL.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine {

MultisampleFbo::MultisampleFbo(bool multisampleSwitch) : m_multisampleSwitch(multisampleSwitch)
{
    // Runs before the subclass is constructed, which is fine because generate() calls only FboGL
    // functions, not the pure virtual hooks.
    generate();
}

MultisampleFbo::~MultisampleFbo()
{
    // Skipped without a current context; the base destructor then runs its own Release() under the
    // same test.
    if (QOpenGLContext::currentContext())
        releaseOwn();
}

void MultisampleFbo::generate()
{
    const FboGL::Functions &f = FboGL::functions();
    f.glGenFramebuffers(1, &m_resolveFbo);
    f.glGenFramebuffers(1, &m_msFbo);
    f.glGenRenderbuffers(1, &m_msColor);
    f.glGenRenderbuffers(1, &m_msDepth);
}

void MultisampleFbo::releaseOwn()
{
    const FboGL::Functions &f = FboGL::functions();
    // Names are zeroed whether or not they existed, which is what tells resize() to generate them
    // again.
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

void MultisampleFbo::Release()
{
    GlentFrameBufferBase::Release();
    releaseOwn();
}

void MultisampleFbo::resize(unsigned w, unsigned h)
{
    GlentFrameBufferBase::resize(w, h);
    if (w == 0 || h == 0)
        return;
    const FboGL::Functions &f = FboGL::functions();
    // After a Release() m_msFbo is 0, so all four names are generated again.
    if (!m_msFbo)
        generate();
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_msColor);
    allocateStorage(colorFormat(), w, h);
    // What the GL gave, which may be more than was asked for.
    GLint given = 0;
    // Read while the colour renderbuffer is still bound, so the count is that of the colour
    // storage only.
    QOpenGLContext::currentContext()->functions()->glGetRenderbufferParameteriv(
        FboGL::RENDERBUFFER, FboGL::RENDERBUFFER_SAMPLES, &given);
    m_samples = int(given);
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, m_msDepth);
    allocateStorage(depthFormat(), w, h);
    f.glBindRenderbuffer(FboGL::RENDERBUFFER, 0);

    // The texture frame buffer is checked first; the multisampled one is only attached when that
    // check passes.
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_resolveFbo);
    f.glFramebufferTexture2D(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    bool complete = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER) == FboGL::FRAMEBUFFER_COMPLETE;
    if (complete) {
        f.glBindFramebuffer(FboGL::FRAMEBUFFER, m_msFbo);
        f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, FboGL::RENDERBUFFER,
                                    m_msColor);
        f.glFramebufferRenderbuffer(FboGL::FRAMEBUFFER, FboGL::DEPTH_ATTACHMENT, FboGL::RENDERBUFFER,
                                    m_msDepth);
        const GLenum status = f.glCheckFramebufferStatus(FboGL::FRAMEBUFFER);
        complete = status == FboGL::FRAMEBUFFER_COMPLETE;
        if (!complete)
            qWarning() << "error 2" << status;
    }
    f.glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
    // Goes through the virtual Release(), so a failure deletes the texture, the quad and all four
    // names and leaves width and height at 0.
    if (!complete)
        Release();
}

void MultisampleFbo::bind()
{
    // The frame buffer is bound before the base sets the viewport.
    FboGL::functions().glBindFramebuffer(FboGL::FRAMEBUFFER, m_msFbo);
    GlentFrameBufferBase::bind();
    if (m_multisampleSwitch)
        QOpenGLContext::currentContext()->functions()->glEnable(FboGL::MULTISAMPLE);
}

void MultisampleFbo::release()
{
    const FboGL::Functions &f = FboGL::functions();
    if (m_multisampleSwitch)
        QOpenGLContext::currentContext()->functions()->glDisable(FboGL::MULTISAMPLE);
    // The multisampled buffer is the read side and the texture the draw side, as both resolve()
    // variants expect; both bindings return to 0 afterwards.
    f.glBindFramebuffer(FboGL::READ_FRAMEBUFFER, m_msFbo);
    f.glBindFramebuffer(FboGL::DRAW_FRAMEBUFFER, m_resolveFbo);
    resolve();
    f.glBindFramebuffer(FboGL::READ_FRAMEBUFFER, 0);
    f.glBindFramebuffer(FboGL::DRAW_FRAMEBUFFER, 0);
}

} // namespace Vrel::Glent::Engine
