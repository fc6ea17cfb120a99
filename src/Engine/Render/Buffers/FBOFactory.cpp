#include "Engine/Render/Buffers/FBOFactory.h"

#include "Engine/Render/Buffers/Fbo.h"
#include "Engine/Render/Buffers/Fbo_Apple_MSAA.h"
#include "Engine/Render/Buffers/Fbo_MSAA.h"
#include "Engine/Render/Buffers/Fbo_MSRT.h"
#include "Engine/Render/IRenderOptions.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Engine {

// Runs the three probes in order on the shared support record. The record is then read by every
// createFBO call.
FBOFactory::FBOFactory()
{
    GlentFrameBufferBase::init();
    const FboGL::Resolver resolve = FboGL::contextResolver();
    const QByteArray extensions = FboGL::contextExtensions();
    FboGL::Support &s = FboGL::support();
    FboGL::probeFramebufferMultisample(s, extensions, resolve);
    FboGL::probeRenderToTexture(s, extensions, resolve);
    FboGL::probeApple(s, extensions, resolve);
    // Antialiasing counts as available when any of the probed kinds is supported.
    m_hasAA = s.any();
    // This runs in the render thread; the options hand the value over to their own thread.
    if (IRenderOptions *options = IRenderOptions::get())
        options->reportHasAA(m_hasAA);
}

FBOFactory::Kind FBOFactory::choose(const FboGL::Support &support, bool useAA)
{
    // The order sets precedence. With framebufferMultisample and apple both supported, MSAA wins.
    if (useAA) {
        if (support.framebufferMultisample)
            return MSAA;
        if (support.apple)
            return APPLE_MSAA;
        if (support.renderToTexture)
            return MSRT;
    }
    return PLAIN;
}

GlentFrameBufferBase *FBOFactory::createFBO(bool useAA, int samples) const
{
    switch (choose(FboGL::support(), useAA)) {
    case MSAA:
        // A request below 1 uses the MSAA3D setting, or 2 when there are no core options. For
        // example, createFBO(true) with MSAA supported and no options gives Fbo_MSAA(2).
        if (samples < 1)
            samples = System::GetCoreOptions() ? System::GetCoreOptions()->MSAA3D() : 2;
        return new Fbo_MSAA(samples);
    case APPLE_MSAA:
        return new Fbo_Apple_MSAA;
    case MSRT:
        return new Fbo_MSRT;
    case PLAIN:
        break;
    }
    // Reached for PLAIN, with or without useAA. The buffer always has a depth attachment.
    return new Fbo(true);
}

} // namespace Vrel::Glent::Engine
