#pragma once

#include "Logic/Controls/Mechanics/MechControl.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

// The scene control of a blind: the two-axis pad adds slat rotation (sideways on the pad).
class BlindControl : public MechControl
{
    Q_OBJECT

public:
    using MechControl::MechControl;
    ~BlindControl() override;

protected:
    Palette palette() const override;
    QString barName() const override;
    bool applyMode(int mode) override;
};

} // namespace Vrel::Glent::Logic::Controls::Mechanics
