/*
 * Declares the APPLE variant of MultisampleFbo, which supplies storage, formats and the resolve
 * and inherits the attach, bind and release flow.
 */
#pragma once

#include "Engine/Render/Buffers/MultisampleFbo.h"

namespace Vrel::Glent::Engine {

// Multisampled renderbuffers resolved through GL_APPLE_framebuffer_multisample (2 samples).
class Fbo_Apple_MSAA : public MultisampleFbo
{
    Q_OBJECT
public:
    Fbo_Apple_MSAA();

protected:
    void allocateStorage(GLenum format, unsigned w, unsigned h) override;
    GLenum colorFormat() const override;
    GLenum depthFormat() const override;
    void resolve() override;
};

} // namespace Vrel::Glent::Engine
