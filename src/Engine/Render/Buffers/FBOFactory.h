#pragma once

#include "Engine/Render/Buffers/FboGL.h"

namespace Vrel::Glent::Engine {

class GlentFrameBufferBase;

// Probes what multisampling the context offers and makes the frame buffers of the scene.
// Render thread, context current.
class FBOFactory
{
public:
    enum Kind { PLAIN, MSAA, APPLE_MSAA, MSRT };

    // Resolves the entry points, runs the three probes and publishes whether antialiasing is
    // possible to the QML globals.
    FBOFactory();

    bool hasAA() const { return m_hasAA; }
    // The kind createFBO makes: with useAA the first supported of MSAA, Apple, render-to-texture;
    // otherwise, or when none is supported, a plain buffer with depth.
    static Kind choose(const FboGL::Support &support, bool useAA);
    // The caller owns the result. samples: what a multisampled buffer asks for; below 1, the
    // MSAA3D setting.
    GlentFrameBufferBase *createFBO(bool useAA, int samples = 0) const;

private:
    bool m_hasAA = false;
};

} // namespace Vrel::Glent::Engine
