#pragma once

#include "Logic/Controls/Security/SensorControl.h"

namespace Vrel::Glent::Logic::Engineries::Security {
class FireSensorObject;
}

namespace Vrel::Glent::Logic::Controls::Security {

// The fire sensor's zone and sign, in the skin's fire colours, flashing in the fire turn (blink
// type FIRE_SENSOR) while triggered.
class FireSensorControl : public SensorControl
{
    Q_OBJECT

public:
    explicit FireSensorControl(Engineries::Security::FireSensorObject *sensor, QObject *parent = nullptr);
    ~FireSensorControl() override;
};

} // namespace Vrel::Glent::Logic::Controls::Security
