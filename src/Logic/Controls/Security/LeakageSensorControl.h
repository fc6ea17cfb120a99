#pragma once

#include "Logic/Controls/Security/SensorControl.h"

namespace Vrel::Glent::Logic::Engineries::Security {
class LeakageSensorObject;
}

namespace Vrel::Glent::Logic::Controls::Security {

// The leakage sensor's zone and sign, in the skin's leakage colours, flashing in the leakage turn (blink
// type LEAKAGE_SENSOR) while triggered.
class LeakageSensorControl : public SensorControl
{
    Q_OBJECT

public:
    explicit LeakageSensorControl(Engineries::Security::LeakageSensorObject *sensor, QObject *parent = nullptr);
    ~LeakageSensorControl() override;
};

} // namespace Vrel::Glent::Logic::Controls::Security
