/*
 * Answers two questions about an equipment type name: whether it is one of a fixed list of
 * accepted names, and which group it joins. The group is found by checks on the name in order, not
 * from that list, so the two functions can be called in any order.
 */
#include "EquipmentKinds.h"

#include <QSet>

namespace Vrel::Glent::Tools::Building {

bool EquipmentKinds::isKnown(const QString &type)
{
    // Built once, on the first call. The match is exact and case-sensitive, so "switchinglight" is
    // not known.
    static const QSet<QString> types{"SwitchingLight",  "DimmingLight", "RgbLight",      "DynamicLight",
                                     "IntruderSensor",  "FireSensor",   "LeakageSensor", "TemperatureSensor",
                                     "Thermoregulator", "Fan",          "HeatedFloor",   "Blind",
                                     "Curtain",         "Shutter",      "Camera",        "DoorPhone",
                                     "Door",            "Turnstile"};
    return types.contains(type);
}

QString EquipmentKinds::groupOf(const QString &type)
{
    // Any name ending in "Light" counts here, whether it is known or not, so this check takes
    // precedence over the ones below.
    if (type.endsWith(QLatin1String("Light")))
        return QStringLiteral("Lighting");
    if (type == QLatin1String("IntruderSensor") || type == QLatin1String("FireSensor") ||
        type == QLatin1String("LeakageSensor"))
        return QStringLiteral("Alarm");
    if (type == QLatin1String("TemperatureSensor") || type == QLatin1String("Thermoregulator") ||
        type == QLatin1String("Fan") || type == QLatin1String("HeatedFloor"))
        return QStringLiteral("Climate");
    if (type == QLatin1String("Blind") || type == QLatin1String("Curtain") ||
        type == QLatin1String("Shutter"))
        return QStringLiteral("Mechanics");
    if (type == QLatin1String("Door") || type == QLatin1String("Turnstile"))
        return QStringLiteral("Access");
    // Camera, DoorPhone and any unmatched string, unknown names included, land in this group.
    return QStringLiteral("Handling");
}

} // namespace Vrel::Glent::Tools::Building
