#pragma once

#include "Logic/Controls/Mechanics/MechControl.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

// The scene control of a shutter: open, close and stop from the one-axis pad.
class ShutterControl : public MechControl
{
    Q_OBJECT

public:
    using MechControl::MechControl;
    ~ShutterControl() override;

protected:
    Palette palette() const override;
    QString barName() const override;
    // The pad opens in its stop mode.
    void prepareBar(QQuickItem *bar) override;
};

} // namespace Vrel::Glent::Logic::Controls::Mechanics
