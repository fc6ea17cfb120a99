#pragma once

namespace Vrel::Glent::Logic::Engineries::Security {

// Adds the makers of fire, leakage and intrusion sensors and of the alarm group to the registries.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Security
