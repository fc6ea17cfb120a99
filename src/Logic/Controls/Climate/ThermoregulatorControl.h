#pragma once

#include "Logic/Controls/Climate/InertClimateControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

// The place of a thermoregulator in a model: nothing is drawn there.
class ThermoregulatorControl : public InertClimateControl
{
    Q_OBJECT

public:
    using InertClimateControl::InertClimateControl;
    ~ThermoregulatorControl() override;
};

} // namespace Vrel::Glent::Logic::Controls::Climate
