/*
 * Maps between kind codes and their type texts through one table, searched linearly in both
 * directions, with the first matching entry winning.
 */
#include "DeviceKinds.h"

#include <iterator>

namespace Vrel::Glent::Sim {

namespace {

struct Named
{
    int kind;
    const char *name;
};

// One entry per named kind. A code without an entry has no text, and kindName returns an empty
// string for it.
const Named Names[] = {
    {Kind::SwitchingLight, "SwitchingLight"},
    {Kind::DimmingLight, "DimmingLight"},
    {Kind::RgbLight, "RgbLight"},
    {Kind::DynamicLight, "DynamicLight"},
    {Kind::IntruderSensor, "IntruderSensor"},
    {Kind::LeakageSensor, "LeakageSensor"},
    {Kind::FireSensor, "FireSensor"},
    {Kind::Camera, "Camera"},
    {Kind::DoorPhone, "DoorPhone"},
    {Kind::Panel, "Panel"},
    {Kind::Scenario, "Scenario"},
    {Kind::Fan, "Fan"},
    {Kind::TemperatureSensor, "TemperatureSensor"},
    {Kind::HeatedFloor, "HeatedFloor"},
    {Kind::Thermoregulator, "Thermoregulator"},
    {Kind::Shutter, "Shutter"},
    {Kind::Curtain, "Curtain"},
    {Kind::Blind, "Blind"},
    {Kind::Alarm, "Alarm"},
    {Kind::Climate, "Climate"},
    {Kind::Handling, "Handling"},
    {Kind::Lighting, "Lighting"},
    {Kind::Mechanics, "Mechanics"},
};

} // namespace

int kindOf(const QString &typeName)
{
    for (const Named &n : Names) {
        // The comparison is exact and case-sensitive: "fan" or " Fan" gives Kind::Unknown.
        if (typeName == QLatin1String(n.name))
            return n.kind;
    }
    return Kind::Unknown;
}

QString kindName(int kind)
{
    for (const Named &n : Names) {
        // Kind::Unknown has no entry either, so it also maps to an empty string.
        if (n.kind == kind)
            return QString::fromLatin1(n.name);
    }
    return QString();
}

} // namespace Vrel::Glent::Sim
