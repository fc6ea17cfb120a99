#include "Engine/Render/IRenderOptions.h"

#include <atomic>

namespace Vrel::Glent::Engine {

namespace {
// global: the renderer is made by the scene graph without a handle to the view; read from the
// render thread, installed and removed from the GUI thread
std::atomic<IRenderOptions *> s_options{nullptr};
} // namespace

IRenderOptions::~IRenderOptions()
{
    IRenderOptions *self = this;
    s_options.compare_exchange_strong(self, nullptr);
}

IRenderOptions *IRenderOptions::get()
{
    return s_options.load();
}

void IRenderOptions::set(IRenderOptions *options)
{
    s_options.store(options);
}

} // namespace Vrel::Glent::Engine
