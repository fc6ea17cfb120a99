/*
 * Only the defaulted destructor of the heated-floor control, which adds nothing to its base.
 */
#include "Logic/Controls/Climate/HeatedFloorControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

HeatedFloorControl::~HeatedFloorControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Climate
