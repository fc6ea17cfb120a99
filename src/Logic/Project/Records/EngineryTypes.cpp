/*
 * Maps equipment type codes to project texts and back, using a linear search of one table.
 */
#include "Logic/Project/Records/EngineryTypes.h"

namespace Vrel::Glent::Logic::Project {

namespace {

struct Named
{
    qint32 code;
    const char *name;
};

using T = EngineryTypes;
// Each code and each text appears once, so the first match is the only match. Codes with no entry,
// such as 15, give an empty name.
const Named Names[] = {
    {T::SwitchingLight, "SwitchingLight"},
    {T::DimmingLight, "DimmingLight"},
    {T::RgbLight, "RgbLight"},
    {T::DynamicLight, "DynamicLight"},
    {T::IntruderSensor, "IntruderSensor"},
    {T::LeakageSensor, "LeakageSensor"},
    {T::FireSensor, "FireSensor"},
    {T::Camera, "Camera"},
    {T::DoorPhone, "DoorPhone"},
    {T::Panel, "Panel"},
    {T::Scenario, "Scenario"},
    {T::Fan, "Fan"},
    {T::TemperatureSensor, "TemperatureSensor"},
    {T::HeatedFloor, "HeatedFloor"},
    {T::Thermoregulator, "Thermoregulator"},
    {T::Shutter, "Shutter"},
    {T::Curtain, "Curtain"},
    {T::Blind, "Blind"},
    {T::Door, "Door"},
    {T::Turnstile, "Turnstile"},
    {T::Access, "Access"},
    {T::Alarm, "Alarm"},
    {T::Climate, "Climate"},
    {T::Handling, "Handling"},
    {T::Lighting, "Lighting"},
    {T::Mechanics, "Mechanics"},
};

} // namespace

qint32 EngineryTypes::codeOf(const QString &name)
{
    // The comparison is exact and case-sensitive, so "fan" gives Unknown.
    for (const Named &n : Names) {
        if (name == QLatin1String(n.name))
            return n.code;
    }
    return Unknown;
}

QString EngineryTypes::nameOf(qint32 code)
{
    // Unknown (-1) has no entry, so it also gives an empty string.
    for (const Named &n : Names) {
        if (n.code == code)
            return QString::fromLatin1(n.name);
    }
    return QString();
}

} // namespace Vrel::Glent::Logic::Project
