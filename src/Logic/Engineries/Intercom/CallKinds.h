#pragma once

namespace Vrel::Glent::Logic::Engineries::Intercom {

// Adds the makers of door phones, panels, scenarios, the handling group and the scenario buttons.
void registerCallKinds();

} // namespace Vrel::Glent::Logic::Engineries::Intercom
