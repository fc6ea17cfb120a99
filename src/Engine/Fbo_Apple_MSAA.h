/*
 * Declares a framebuffer class holding four GL object names, two framebuffers and two
 * renderbuffers, each zero until created. It overrides the buffer handling of
 * GlentFrameBufferBase.
 */
#pragma once

#include "Engine/GlentFrameBufferBase.h"

namespace Vrel {
namespace Glent {
namespace Engine {

// Multisampled renderbuffers resolved through GL_APPLE_framebuffer_multisample (2 samples).
class Fbo_Apple_MSAA : public GlentFrameBufferBase
{
    Q_OBJECT
public:
    Fbo_Apple_MSAA();
    ~Fbo_Apple_MSAA() override;

    void Release() override;
    void resize(unsigned w, unsigned h) override;
    void bind() override;
    void release() override;

private:
    void generate();
    void releaseOwn();

    GLuint m_resolveFbo = 0;
    GLuint m_msFbo = 0;
    GLuint m_msColor = 0;
    GLuint m_msDepth = 0;
};

} // namespace Engine
} // namespace Glent
} // namespace Vrel
