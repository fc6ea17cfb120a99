#pragma once

namespace Vrel::Glent::Logic::Engineries::Lighting {

// Adds the lighting family to the registries: the four lights ("SwitchingLight", "DimmingLight",
// "RgbLight", "DynamicLight"), the "Lighting" group and the colour set the location builder picks.
void registerKinds();

} // namespace Vrel::Glent::Logic::Engineries::Lighting
