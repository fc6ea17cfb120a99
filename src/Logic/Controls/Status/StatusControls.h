#pragma once

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic::Controls {

// Registers the system buttons every location shows (in the order of the list in StatusControls.cpp),
// made for the root view given last. A list set before (by a test) is kept.
void registerStatusControls(Engine::VrelView *view);

} // namespace Vrel::Glent::Logic::Controls
