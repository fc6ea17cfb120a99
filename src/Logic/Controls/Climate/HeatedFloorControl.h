#pragma once

#include "Logic/Controls/Climate/InertClimateControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

// The place of a heated floor in a model: nothing is drawn there.
class HeatedFloorControl : public InertClimateControl
{
    Q_OBJECT

public:
    using InertClimateControl::InertClimateControl;
    ~HeatedFloorControl() override;
};

} // namespace Vrel::Glent::Logic::Controls::Climate
