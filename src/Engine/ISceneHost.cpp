/*
 * Keeps one process-wide scene host pointer: set installs it, get returns it, and a host being
 * destroyed clears it.
 */
#include "Engine/ISceneHost.h"

namespace Vrel {
namespace Glent {
namespace Engine {

namespace {
ISceneHost *s_host = nullptr;
}

ISceneHost::~ISceneHost()
{
    // The pointer is cleared only if this host is the one installed, so destroying any other host
    // leaves it in place.
    if (s_host == this)
        s_host = nullptr;
}

ISceneHost *ISceneHost::get()
{
    return s_host;
}

void ISceneHost::set(ISceneHost *host)
{
    s_host = host;
}

} // namespace Engine
} // namespace Glent
} // namespace Vrel
