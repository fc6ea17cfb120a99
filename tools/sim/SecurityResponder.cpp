/*
 * Simulates intrusion, fire and leakage sensors and alarm groups. feedback() gives each device's
 * starting channels. respond() accepts arm and disarm commands for one intrusion sensor or for a
 * group's intrusion members. guard() reports each sensor's Guarded channel and recomputes AllArmed
 * and AllDisarmed for every group holding those sensors. setOff() takes a Building and posts the
 * alarm channel straight into the building state.
 */
#include "SecurityResponder.h"

#include "Building.h"

#include <QHash>
#include <QSet>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

bool isIntruder(const Device &d)
{
    // Group devices are excluded even when their kind is IntruderSensor.
    return !d.isGroup && d.kind == Kind::IntruderSensor;
}

} // namespace

QVector<Feedback> SecurityResponder::feedback(const Device &device)
{
    switch (device.kind) {
    case Kind::IntruderSensor:
        return {{Guarded, boolean(false)}, {InAlarm, boolean(false)}};
    case Kind::FireSensor:
    case Kind::LeakageSensor:
        return {{Triggered, boolean(false)}};
    case Kind::Alarm:
        return {{AllArmed, boolean(false)}, {AllDisarmed, boolean(true)}};
    default:
        return {};
    }
}

void SecurityResponder::respond(const Device *device, const Variable &command)
{
    const quint32 channel = command.getId() & 0xFF;
    const bool group = device->kind == Kind::Alarm;
    if (device->kind == Kind::FireSensor || device->kind == Kind::LeakageSensor) {
        refuse(command, QStringLiteral("a %1 takes no commands").arg(device->type));
        return;
    }
    // An alarm group is commanded on ArmAll and DisarmAll, a single sensor on Arm and Disarm; any
    // other channel is refused with both channel numbers in the text.
    const quint32 on = group ? quint32(ArmAll) : quint32(Arm);
    const quint32 off = group ? quint32(DisarmAll) : quint32(Disarm);
    if (channel != on && channel != off) {
        refuse(command, QStringLiteral("a %1 takes commands on channels %2 (arm) and %3 (disarm)")
                            .arg(device->type)
                            .arg(on)
                            .arg(off));
        return;
    }
    if (!command.isValid() || !command.getVal().typeIs(Value::BOOL)) {
        refuse(command, QStringLiteral("a %1 expects BOOL true").arg(device->type));
        return;
    }
    if (!command.getVal().GetBool())
        return; // only true is a command
    QVector<quint32> sensors;
    if (group) {
        // Missing members and members that are not intrusion sensors are skipped, so a group
        // holding only fire sensors arms nothing and reports nothing.
        for (quint32 id : device->members) {
            const Device *member = building().table().find(id);
            if (member && isIntruder(*member))
                sensors.append(id);
        }
    } else {
        sensors.append(device->id);
    }
    guard(sensors, channel == on);
}

void SecurityResponder::guard(const QVector<quint32> &sensors, bool on)
{
    const DeviceTable &table = building().table();
    QHash<quint32, bool> changed;
    QSet<quint32> groups;
    for (quint32 id : sensors) {
        const Device *sensor = table.find(id);
        if (!sensor)
            continue;
        report(*sensor, Guarded, boolean(on));
        changed.insert(id, on);
        // Groups are collected in a set, so a group shared by several sensors is recomputed only
        // once.
        for (quint32 g : sensor->groups)
            groups.insert(g);
    }
    // The reports may go out later (answer delay): the flags count the new guards as made.
    for (quint32 g : qAsConst(groups)) {
        const Device *group = table.find(g);
        if (!group || group->kind != Kind::Alarm)
            continue;
        // A group with no intrusion members reports AllArmed false and AllDisarmed true. With 3
        // members of which 2 are guarded, both flags are false.
        int count = 0, guarded = 0;
        for (quint32 id : group->members) {
            const Device *member = table.find(id);
            if (!member || !isIntruder(*member))
                continue;
            ++count;
            const Variable now = building().state().current(member->variable(Guarded));
            const bool isGuarded = changed.contains(id)
                                       ? changed.value(id)
                                       : (now.isValid() && now.getVal().typeIs(Value::BOOL) && now.getVal().GetBool());
            guarded += isGuarded ? 1 : 0;
        }
        report(*group, AllArmed, boolean(count > 0 && guarded == count));
        report(*group, AllDisarmed, boolean(guarded == 0));
    }
}

bool SecurityResponder::setOff(Building &building, quint32 id, bool triggered, QString *error)
{
    const Device *device = building.table().find(id);
    if (!device || device->isGroup ||
        (device->kind != Kind::FireSensor && device->kind != Kind::LeakageSensor && !isIntruder(*device))) {
        *error = QStringLiteral("device %1 is not a fire, leakage or intrusion sensor of the building").arg(id);
        return false;
    }
    // An intrusion sensor alarms on InAlarm, while fire and leakage sensors alarm on Triggered.
    // The value is posted to the building state, not sent through a responder's report.
    const quint32 channel = isIntruder(*device) ? quint32(InAlarm) : quint32(Triggered);
    building.state().post(Variable(device->variable(channel), boolean(triggered)));
    return true;
}

} // namespace Vrel::Glent::Sim
