#pragma once

#include "Responder.h"
#include "ResponderFamily.h"

namespace Vrel::Glent::Sim {

class Building;

// Intrusion, fire and leakage sensors and the alarm groups.
// - Fire and leakage sensors report "triggered" on channel 0.
// - An intrusion sensor is armed by BOOL true on channel 0 and disarmed by BOOL true on 1; it
//   reports guarded on 2 and "in alarm" on 3.
// - An alarm group arms (BOOL true on 0) or disarms (on 2) every intrusion sensor among its members
//   and reports "all armed" on 1 and "all disarmed" on 3; with both false the building is partly
//   armed. Every change of a sensor's guard brings the flags of each of its groups up to date.
// The scenario commands "trigger DEVICE" and "clear DEVICE" set a sensor off and back to rest
// (setOff()).
class SecurityResponder : public Responder
{
    Q_OBJECT

public:
    enum SensorChannel : quint32 { Triggered = 0 };
    enum IntruderChannel : quint32 { Arm = 0, Disarm = 1, Guarded = 2, InAlarm = 3 };
    enum GroupChannel : quint32 { ArmAll = 0, AllArmed = 1, DisarmAll = 2, AllDisarmed = 3 };

    using Responder::Responder;

    static QVector<Feedback> feedback(const Device &device);
    void respond(const Device *device, const Synchronizer::Variable &command) override;

    // A scenario sets sensor `id` off (or back to rest): the alarm channel of the sensor changes and
    // every panel hears of it. False, with the reason, when `id` is not a sensor of the building.
    static bool setOff(Building &building, quint32 id, bool triggered, QString *error);

private:
    // Arms or disarms the intrusion sensors, then brings the flags of their groups up to date.
    void guard(const QVector<quint32> &sensors, bool on);
};

} // namespace Vrel::Glent::Sim
