#pragma once

namespace Vrel::Glent::Logic::Engineries::Intercom {

// Adds the makers of the intercom family (cameras and their dashboard tile) to the registries.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Intercom
