/*
 * Only the defaulted destructor of the fan control, which adds nothing to its base.
 */
#include "Logic/Controls/Climate/FanControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

FanControl::~FanControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Climate
