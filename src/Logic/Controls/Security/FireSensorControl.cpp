/*
 * Binds the generic sensor control to the fire kind: its blink turn, its scene marker, and the
 * fire fill and sign colours. All behaviour comes from SensorControl.
 */
#include "Logic/Controls/Security/FireSensorControl.h"

#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/Security/FireSensorObject.h"

namespace Vrel::Glent::Logic::Controls::Security {

FireSensorControl::FireSensorControl(Engineries::Security::FireSensorObject *sensor, QObject *parent)
    : SensorControl(sensor, FIRE_SENSOR, FireMarker, &FIRESENSOR_FILL, &FIRESENSOR_SIGN, parent)
{
}

FireSensorControl::~FireSensorControl() = default;

} // namespace Vrel::Glent::Logic::Controls::Security
