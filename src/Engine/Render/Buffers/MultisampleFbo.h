#pragma once

#include "Engine/Render/Buffers/GlentFrameBufferBase.h"

namespace Vrel::Glent::Engine {

// Frame buffer that draws into multisampled colour and depth renderbuffers and resolves them into
// the colour texture when it is released. Subclasses say how the renderbuffers get their storage
// and how the resolve is done, which is where the multisampling extensions differ.
class MultisampleFbo : public GlentFrameBufferBase
{
    Q_OBJECT
public:
    ~MultisampleFbo() override;

    void Release() override;
    void resize(unsigned w, unsigned h) override;
    void bind() override;
    void release() override;
    int samples() const override { return m_samples; }

protected:
    // multisampleSwitch: whether drawing needs GL_MULTISAMPLE switched on while bound.
    explicit MultisampleFbo(bool multisampleSwitch);

    // Gives the bound renderbuffer multisampled storage of the given format.
    virtual void allocateStorage(GLenum format, unsigned w, unsigned h) = 0;
    virtual GLenum colorFormat() const = 0;
    virtual GLenum depthFormat() const = 0;
    // Resolves the read frame buffer (multisampled) into the draw frame buffer (the texture).
    virtual void resolve() = 0;

private:
    void generate();
    void releaseOwn();

    bool m_multisampleSwitch;
    GLuint m_resolveFbo = 0;
    GLuint m_msFbo = 0;
    GLuint m_msColor = 0;
    GLuint m_msDepth = 0;
    int m_samples = 0;
};

} // namespace Vrel::Glent::Engine
