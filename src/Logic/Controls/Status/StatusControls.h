#pragma once

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic::Controls {

// Makes the system buttons every location shows (in the order of the list in StatusControls.cpp)
// for the given root view. A list set before (by a test) is kept.
void registerStatusControls(Engine::VrelView *view);

} // namespace Vrel::Glent::Logic::Controls
