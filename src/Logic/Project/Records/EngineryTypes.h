#pragma once

#include <QString>
#include <QtGlobal>

namespace Vrel::Glent::Logic::Project {

// Equipment type codes, as the panel and the controller number equipment types; a project names
// them by text ("Fan") for equipment and by kind ("Climate") for groups. Reserved codes (15-17, 21,
// 22, 31, 32) have a group but no type.
struct EngineryTypes
{
    enum EngineryType : qint32 {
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
        Door = 23,
        Turnstile = 24,
        Access = 25,
        Alarm = 26,
        Climate = 27,
        Handling = 28,
        Lighting = 29,
        Mechanics = 30,
    };

    // The code of a type text or group kind, Unknown for any other text.
    static qint32 codeOf(const QString &name);
    // The project's text for a code, empty for codes without one.
    static QString nameOf(qint32 code);
};

} // namespace Vrel::Glent::Logic::Project
