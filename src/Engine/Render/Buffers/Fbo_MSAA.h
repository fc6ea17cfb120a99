#pragma once

#include "Engine/Render/Buffers/MultisampleFbo.h"

namespace Vrel::Glent::Engine {

// Multisampled colour and depth renderbuffers, resolved into the colour texture by a blit when
// the buffer is released (GL_EXT_framebuffer_multisample with GL_EXT_framebuffer_blit).
class Fbo_MSAA : public MultisampleFbo
{
    Q_OBJECT
public:
    // samples: how many samples to ask for (the MSAA3D setting).
    explicit Fbo_MSAA(int samples);

protected:
    void allocateStorage(GLenum format, unsigned w, unsigned h) override;
    GLenum colorFormat() const override;
    GLenum depthFormat() const override;
    void resolve() override;

private:
    int m_samples;
};

} // namespace Vrel::Glent::Engine
