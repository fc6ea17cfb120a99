#pragma once

#include "Logic/Controls/Climate/InertClimateControl.h"

namespace Vrel::Glent::Logic::Controls::Climate {

// The place of a fan in a model: nothing is drawn there.
class FanControl : public InertClimateControl
{
    Q_OBJECT

public:
    using InertClimateControl::InertClimateControl;
    ~FanControl() override;
};

} // namespace Vrel::Glent::Logic::Controls::Climate
