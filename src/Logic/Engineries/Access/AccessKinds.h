#pragma once

namespace Vrel::Glent::Logic::Engineries::Access {

// Adds the makers of doors and turnstiles to the registries.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Access
