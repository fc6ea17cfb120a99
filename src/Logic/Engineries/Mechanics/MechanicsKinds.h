#pragma once

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// Adds the makers of blinds, curtains, shutters and the mechanics group to the registries.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
