/*
 * Binds the generic sensor control to the leakage kind: its blink turn, its scene marker, and the
 * leakage fill and sign colours. Drawing, blinking and alarm handling all come from SensorControl.
 */
#include "Logic/Controls/Security/LeakageSensorControl.h"

#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/Security/LeakageSensorObject.h"

namespace Vrel::Glent::Logic::Controls::Security {

LeakageSensorControl::LeakageSensorControl(Engineries::Security::LeakageSensorObject *sensor, QObject *parent)
    : SensorControl(sensor, LEAKAGE_SENSOR, LeakageMarker, &LEAKAGESENSOR_FILL, &LEAKAGESENSOR_SIGN, parent)
{
}

LeakageSensorControl::~LeakageSensorControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Security
