/*
 * Only the defaulted destructor of the inert climate control; its overrides are in the header.
 */
#include "Logic/Controls/Climate/InertClimateControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

InertClimateControl::~InertClimateControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Climate
