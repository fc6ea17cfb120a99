/*
 * Fills MultisampleFbo's hooks from the APPLE entries in FboGL::support(): 2-sample storage, RGBA8
 * colour, and a resolve acting on the frame buffers release() has bound.
 */
#include "Engine/Render/Buffers/Fbo_Apple_MSAA.h"

#include "Engine/Render/Buffers/FboGL.h"

namespace Vrel::Glent::Engine {

namespace {
constexpr int SAMPLES = 2;
}

// false: GL_MULTISAMPLE is not switched around drawing.
Fbo_Apple_MSAA::Fbo_Apple_MSAA() : MultisampleFbo(false) {}

void Fbo_Apple_MSAA::allocateStorage(GLenum format, unsigned w, unsigned h)
{
    FboGL::support().appleStorageMultisample(FboGL::RENDERBUFFER, SAMPLES, format, GLsizei(w), GLsizei(h));
}

GLenum Fbo_Apple_MSAA::colorFormat() const
{
    return FboGL::RGBA8_OES;
}

GLenum Fbo_Apple_MSAA::depthFormat() const
{
    return fboDepthFormat();
}

void Fbo_Apple_MSAA::resolve()
{
    FboGL::support().appleResolve();
}

} // namespace Vrel::Glent::Engine
