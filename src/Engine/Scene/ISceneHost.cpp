#include "Engine/Scene/ISceneHost.h"

namespace Vrel::Glent::Engine {

namespace {
ISceneHost *s_host = nullptr; // global: scene objects and animations are made without a handle to the view
}

ISceneHost::~ISceneHost()
{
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

} // namespace Vrel::Glent::Engine
