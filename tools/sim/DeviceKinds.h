#pragma once

#include <QString>

namespace Vrel::Glent::Sim {

// Equipment kinds, numbered as the panel numbers its equipment types; a project names them by
// type text ("Fan") for equipment and by group kind ("Climate") for groups.
namespace Kind {
enum : int {
    Unknown = -1,
    SwitchingLight = 0,
    DimmingLight = 1,
    RgbLight = 2,
    DynamicLight = 3,
    IntruderSensor = 4,
    LeakageSensor = 5,
    FireSensor = 6,
    Camera = 7,
    DoorPhone = 8,
    Panel = 9,
    Scenario = 10,
    Fan = 11,
    TemperatureSensor = 12,
    HeatedFloor = 13,
    Thermoregulator = 14,
    Shutter = 18,
    Curtain = 19,
    Blind = 20,
    Alarm = 26,
    Climate = 27,
    Handling = 28,
    Lighting = 29,
    Mechanics = 30,
};
} // namespace Kind

// The kind of a type text or group kind, Kind::Unknown for any other text.
int kindOf(const QString &typeName);
// The type text of a kind, empty for codes without one.
QString kindName(int kind);

} // namespace Vrel::Glent::Sim
