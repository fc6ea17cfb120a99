#pragma once

#include "Engine/Render/Buffers/GlentFrameBufferBase.h"

namespace Vrel::Glent::Engine {

// Plain frame buffer: the colour texture as attachment 0, optionally a depth renderbuffer.
class Fbo : public GlentFrameBufferBase
{
    Q_OBJECT
public:
    explicit Fbo(bool withDepth);
    ~Fbo() override;

    void Release() override;
    void resize(unsigned w, unsigned h) override;
    void bind() override;
    void release() override;

    GLuint framebuffer() const { return m_fbo; }

private:
    void releaseOwn();

    GLuint m_fbo = 0;
    GLuint m_depth = 0;
    bool m_withDepth;
};

} // namespace Vrel::Glent::Engine
