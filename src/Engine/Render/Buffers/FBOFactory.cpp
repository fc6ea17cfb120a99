#include "Engine/Render/Buffers/FBOFactory.h"

#include "Engine/Render/Buffers/Fbo.h"
#include "Engine/Render/Buffers/Fbo_Apple_MSAA.h"
#include "Engine/Render/Buffers/Fbo_MSAA.h"
#include "Engine/Render/Buffers/Fbo_MSRT.h"
#include "Engine/Shell/QmlGlobal.h"
#include "System/CoreOptions.h"

#include <QMetaObject>

namespace Vrel::Glent::Engine {

FBOFactory::FBOFactory()
{
    GlentFrameBufferBase::init();
    const FboGL::Resolver resolve = FboGL::contextResolver();
    const QByteArray extensions = FboGL::contextExtensions();
    FboGL::Support &s = FboGL::support();
    FboGL::probeFramebufferMultisample(s, extensions, resolve);
    FboGL::probeRenderToTexture(s, extensions, resolve);
    FboGL::probeApple(s, extensions, resolve);
    m_hasAA = s.any();
    // The globals live in the GUI thread; this runs in the render thread.
    if (QmlGlobal *global = QmlGlobal::instance()) {
        const bool has = m_hasAA;
        QMetaObject::invokeMethod(
            global, [global, has] { global->setHasAA(has); }, Qt::QueuedConnection);
    }
}

FBOFactory::Kind FBOFactory::choose(const FboGL::Support &support, bool useAA)
{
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

GlentFrameBufferBase *FBOFactory::createFBO(bool useAA) const
{
    switch (choose(FboGL::support(), useAA)) {
    case MSAA:
        return new Fbo_MSAA(System::GetCoreOptions() ? System::GetCoreOptions()->MSAA3D() : 2);
    case APPLE_MSAA:
        return new Fbo_Apple_MSAA;
    case MSRT:
        return new Fbo_MSRT;
    case PLAIN:
        break;
    }
    return new Fbo(true);
}

} // namespace Vrel::Glent::Engine
