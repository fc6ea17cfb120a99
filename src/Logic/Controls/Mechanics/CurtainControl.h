#pragma once

#include "Logic/Controls/Mechanics/MechControl.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

// The scene control of a curtain: open, close and stop from the one-axis pad.
class CurtainControl : public MechControl
{
    Q_OBJECT

public:
    using MechControl::MechControl;
    ~CurtainControl() override;

protected:
    Palette palette() const override;
    QString barName() const override;
};

} // namespace Vrel::Glent::Logic::Controls::Mechanics
