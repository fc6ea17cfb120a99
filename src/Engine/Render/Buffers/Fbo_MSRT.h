#pragma once

#include "Engine/Render/Buffers/GlentFrameBufferBase.h"

namespace Vrel::Glent::Engine {

// Multisampled render-to-texture (GL_EXT_/GL_IMG_multisampled_render_to_texture): the texture is
// attached as a 2-sample target and the driver resolves it implicitly.
class Fbo_MSRT : public GlentFrameBufferBase
{
    Q_OBJECT
public:
    Fbo_MSRT();
    ~Fbo_MSRT() override;

    void Release() override;
    void resize(unsigned w, unsigned h) override;
    void bind() override;
    void release() override;
    int samples() const override { return 2; }

private:
    void releaseOwn();

    GLuint m_fbo = 0;
    GLuint m_msDepth = 0;
};

} // namespace Vrel::Glent::Engine
