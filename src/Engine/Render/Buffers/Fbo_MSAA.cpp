/*
 * Fills MultisampleFbo's hooks from GL_EXT_framebuffer_multisample: a caller-chosen sample count,
 * unsized RGBA and depth formats, and a blit as the resolve.
 */
#include "Engine/Render/Buffers/Fbo_MSAA.h"

#include "Engine/Render/Buffers/FboGL.h"

namespace Vrel::Glent::Engine {

Fbo_MSAA::Fbo_MSAA(int samples) : MultisampleFbo(true), m_samples(samples) {}

void Fbo_MSAA::allocateStorage(GLenum format, unsigned w, unsigned h)
{
    FboGL::support().storageMultisample(FboGL::RENDERBUFFER, m_samples, format, GLsizei(w), GLsizei(h));
}

GLenum Fbo_MSAA::colorFormat() const
{
    return GL_RGBA;
}

GLenum Fbo_MSAA::depthFormat() const
{
    return GL_DEPTH_COMPONENT;
}

void Fbo_MSAA::resolve()
{
    // Copies the whole m_width by m_height area, colour only, from the read frame buffer to the
    // draw frame buffer that release() bound; depth is not resolved.
    FboGL::support().blitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                                     GL_NEAREST);
}

} // namespace Vrel::Glent::Engine
