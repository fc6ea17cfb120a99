// The equipment families of the simulated building. A family is one responder class; add it here
// with the kinds it simulates, one line each.
#include "ResponderFamily.h"

#include "ClimateResponder.h"
#include "DigitalResponder.h"
#include "LightingResponder.h"
#include "MotorResponder.h"
#include "SecurityResponder.h"

namespace Vrel::Glent::Sim {

const QVector<ResponderFamily> &responderFamilies()
{
    static const QVector<ResponderFamily> families{
        family<DigitalResponder>({Kind::Scenario, Kind::Fan, Kind::HeatedFloor}),
        family<ClimateResponder>({Kind::TemperatureSensor, Kind::Thermoregulator, Kind::Climate}),
        family<LightingResponder>(
            {Kind::SwitchingLight, Kind::DimmingLight, Kind::RgbLight, Kind::DynamicLight, Kind::Lighting}),
        family<MotorResponder>({Kind::Curtain, Kind::Shutter, Kind::Blind, Kind::Mechanics}),
        family<SecurityResponder>({Kind::IntruderSensor, Kind::FireSensor, Kind::LeakageSensor, Kind::Alarm}),
    };
    return families;
}

const ResponderFamily *familyFor(int kind)
{
    for (const ResponderFamily &f : responderFamilies()) {
        if (f.kinds.contains(kind))
            return &f;
    }
    return nullptr;
}

} // namespace Vrel::Glent::Sim
