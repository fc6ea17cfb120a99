#pragma once

#include "Logic/Engineries/IEngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries {

// An engineering object of a known equipment type; the type code decides its group.
class TypedEngineery : public IEngineeringObject
{
    Q_OBJECT

public:
    // Equipment type codes. Reserved codes (15-17, 21, 22, 31, 32) have a group but no class.
    enum EngineryType : qint32 {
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

    TypedEngineery(qint32 type, quint32 devId, const QString &name, QObject *parent = nullptr);

    qint32 engineryType() const { return m_type; }
    // The group of a type code, -1 (with a debug line) for a code outside the table.
    static int groupOf(qint32 type);

    int group() const override;

private:
    qint32 m_type;
};

} // namespace Vrel::Glent::Logic::Engineries
