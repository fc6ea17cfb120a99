/*
 * Out-of-line destructor for the inert thermoregulator control, which draws nothing.
 */
#include "Logic/Controls/Climate/ThermoregulatorControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

ThermoregulatorControl::~ThermoregulatorControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Climate
