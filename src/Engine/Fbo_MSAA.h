#pragma once

#include "Engine/GlentFrameBufferBase.h"

namespace Vrel {
namespace Glent {
namespace Engine {

// Multisampled colour and depth renderbuffers, resolved into the colour texture by a blit when
// the buffer is released (GL_EXT_framebuffer_multisample with GL_EXT_framebuffer_blit).
class Fbo_MSAA : public GlentFrameBufferBase
{
    Q_OBJECT
public:
    // samples: how many samples to ask for (the MSAA3D setting).
    explicit Fbo_MSAA(int samples);
    ~Fbo_MSAA() override;

    void Release() override;
    void resize(unsigned w, unsigned h) override;
    void bind() override;
    void release() override;

private:
    void generate();
    void releaseOwn();

    int m_samples;
    GLuint m_resolveFbo = 0;
    GLuint m_msFbo = 0;
    GLuint m_msColor = 0;
    GLuint m_msDepth = 0;
};

} // namespace Engine
} // namespace Glent
} // namespace Vrel
