#pragma once

namespace Vrel::Glent::Logic::Engineries::Climate {

// Adds the makers of temperature sensors, thermoregulators, fans, heated floors and the climate
// group to the registries.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Climate
