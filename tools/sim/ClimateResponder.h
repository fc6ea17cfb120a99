#pragma once

#include "Responder.h"
#include "ResponderFamily.h"

#include <QRandomGenerator>
#include <QTimer>

namespace Vrel::Glent::Sim {

class HistoryResponder;

// Climate: the climate groups of the rooms with their temperature sensors and thermoregulators.
//
// A group command is answered on the group's feedback channel and passed on to the members: 1/2
// thermoregulator on/off (BOOL true) → 3, and channel 2 of every member thermoregulator; 5 target (INT
// hundredths of a kelvin) → 6 and thermoregulator channel 4; 7/9/11/13 preset, mode, fan speed, louver
// (INT) → 8/10/12/14 and thermoregulator channels 6/8/10/12; 15/16 heated floor on/off → 17 and
// channel 2 of the member heated floors; 19/20 fan on/off → 21 and channel 2 of the member fans. A fan
// or heated floor switched on its own moves its group's channel along.
//
// The rooms have a thermal model: every tick (--climate-tick) a sensor whose group has the
// thermoregulator on with a target moves a quarter of a kelvin toward it; the other sensors wander
// by up to 0.05 K, seeded (--seed), between 5 and 35 °C. Each sensor reports channel 0, and each
// group reports on channel 0 the mean of its valid sensors (invalid when none is valid). A sensor a
// scenario made invalid stays so until a scenario sets it again.
class ClimateResponder : public Responder
{
    Q_OBJECT

public:
    enum GroupChannel : quint32 {
        Temperature = 0,
        ThermoOn = 1,
        ThermoOff = 2,
        ThermoState = 3,
        TargetSet = 5,
        Target = 6,
        PresetSet = 7,
        LouverSet = 13,
        FloorOn = 15,
        FloorOff = 16,
        FloorState = 17,
        FanOn = 19,
        FanOff = 20,
        FanState = 21,
    };
    enum ThermoregulatorChannel : quint32 { RegulatorOn = 2, RegulatorTarget = 4, RegulatorPreset = 6 };
    enum SensorChannel : quint32 { SensorTemperature = 0 };
    // The on/off state channel of member fans and heated floors.
    static constexpr quint32 SwitchState = 2;
    // The first target of a room: 25 °C.
    static constexpr quint32 DefaultTarget = 29815;
    // Bounds of the wander, hundredths of a kelvin (5 and 35 °C).
    static constexpr qint64 Coldest = 27815;
    static constexpr qint64 Warmest = 30815;

    struct Model
    {
        int tickMs = 1000; // 0: the temperatures stand still
        quint32 seed = 1;
    };
    // The thermal model of every climate responder made from now on.
    static void setModel(const Model &model);
    static Model model();

    ClimateResponder(Building &building, QObject *parent);

    static QVector<Feedback> feedback(const Device &device);
    void respond(const Device *device, const Synchronizer::Variable &command) override;

    // Where a sensor starts: 18 to 24 °C, chosen by the seed and the sensor.
    static quint32 startTemperature(quint32 deviceId);

private:
    void respondGroup(const Device &group, const Synchronizer::Variable &command);
    // Reports `value` on the group's `channel` and on `memberChannel` of its members of `memberKind`.
    void answer(const Device &group, quint32 channel, const Synchronizer::Value &value, int memberKind,
                quint32 memberChannel);
    void tick();
    // Each group's channel 0 made the mean of its sensors, where it differs.
    void reportMeans();
    // A member fan or heated floor changed on its own: its group follows.
    void followMembers(const QVector<Synchronizer::Variable> &variables);
    // Posts a change the building makes by itself (no answer delay), when it changes anything.
    void change(const Synchronizer::Variable &variable);

    QTimer m_tick;
    HistoryResponder *m_history = nullptr; // chart requests of sensors and groups
    QRandomGenerator m_random;
};

} // namespace Vrel::Glent::Sim
