/*
 * Simulates climate groups, temperature sensors and thermoregulators on top of Responder. feedback
 * gives each kind its starting channels. respond sends history requests to a HistoryResponder made
 * on first use and group commands to respondGroup, whose answer reports on the group and on its
 * members of one kind. A timer runs tick, which moves each sensor toward a target or lets it
 * wander, after which reportMeans averages the sensors into group channel 0. followMembers listens
 * to the state's reported batches so that a fan or heated floor switched on its own pulls its
 * group along, and every self-made change goes through change, which drops posts that alter
 * nothing.
 */
#include "ClimateResponder.h"

#include "Building.h"
#include "HistoryResponder.h"

#include <cstdlib>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

// One model shared by every responder in the process. The constructor, feedback and
// startTemperature read it when they run, so setModel only affects what is made afterwards.
ClimateResponder::Model &currentModel()
{
    static ClimateResponder::Model model;
    return model;
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

Value integer(quint32 n)
{
    Value v;
    v.SetInt(n);
    return v;
}

Variable invalid(quint32 id)
{
    Variable v(id, Value());
    v.setAttributes(0);
    return v;
}

// Two invalid variables match whatever their values. Valid ones match when their encoded bytes are
// equal, so both type and value count.
bool sameState(const Variable &a, const Variable &b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    QByteArray x;
    QByteArray y;
    a.getVal().encode(x);
    b.getVal().encode(y);
    return x == y;
}

// A valid INT state, or -1.
qint64 intState(const Variable &v)
{
    return v.isValid() && v.getVal().typeIs(Value::INT) ? qint64(v.getVal().GetInt()) : -1;
}

} // namespace

void ClimateResponder::setModel(const Model &model)
{
    currentModel() = model;
}

ClimateResponder::Model ClimateResponder::model()
{
    return currentModel();
}

quint32 ClimateResponder::startTemperature(quint32 deviceId)
{
    // The seed and the device id together fix the generator, so a sensor starts at the same
    // temperature on every run with the same seed. bounded(601) adds 0..600 to 29115, giving
    // 29115..29715.
    QRandomGenerator random(currentModel().seed ^ (deviceId * 2654435761u));
    return 29115 + random.bounded(601u); // 18.00 .. 24.00 °C
}

QVector<Feedback> ClimateResponder::feedback(const Device &device)
{
    switch (device.kind) {
    case Kind::TemperatureSensor:
        return {{SensorTemperature, integer(startTemperature(device.id))}};
    case Kind::Thermoregulator:
        // Channels 6, 8, 10 and 12 take the preset, mode, fan speed and louver the group passes on
        // (group channel minus one), all starting at 1.
        return {{RegulatorOn, boolean(false)},
                {RegulatorTarget, integer(DefaultTarget)},
                {6, integer(1)},
                {8, integer(1)},
                {10, integer(1)},
                {12, integer(1)}};
    default:
        break;
    }
    // A group: a room at 22.3 °C until its sensors are averaged (at once, when the responder starts).
    return {{Temperature, integer(29545)},
            {ThermoState, boolean(false)},
            {Target, integer(DefaultTarget)},
            {8, integer(1)},
            {10, integer(1)},
            {12, integer(1)},
            {14, integer(1)},
            {FloorState, boolean(false)},
            {FanState, boolean(false)}};
}

ClimateResponder::ClimateResponder(Building &building, QObject *parent)
    : Responder(building, parent), m_random(currentModel().seed)
{
    connect(&building.state(), &DeviceState::reported, this, &ClimateResponder::followMembers);
    connect(&m_tick, &QTimer::timeout, this, &ClimateResponder::tick);
    // With tickMs 0 the timer never starts, and temperatures only change when a scenario sets
    // them.
    if (currentModel().tickMs > 0)
        m_tick.start(currentModel().tickMs);
    // Runs at once so a group with sensors shows their mean before the first tick replaces its
    // fixed 29545.
    reportMeans();
}

void ClimateResponder::respond(const Device *device, const Variable &command)
{
    // History requests are checked before the kind, so any device may make one. The
    // HistoryResponder is made on first use and parented to this responder.
    if (HistoryResponder::isRequest(*device, command)) {
        if (!m_history)
            m_history = new HistoryResponder(building(), this);
        m_history->respond(device, command);
        return;
    }
    if (device->kind != Kind::Climate) {
        refuse(command, QStringLiteral("a %1 takes no commands; its climate group does").arg(device->type));
        return;
    }
    respondGroup(*device, command);
}

void ClimateResponder::respondGroup(const Device &group, const Variable &command)
{
    // The channel is the low byte of the link identifier (id * 256 + channel).
    const quint32 channel = command.getId() & 0xFF;
    const Value &value = command.getVal();
    const bool isSwitch = channel == ThermoOn || channel == ThermoOff || channel == FloorOn ||
                          channel == FloorOff || channel == FanOn || channel == FanOff;
    // Odd channels from PresetSet to LouverSet mean 7, 9, 11 or 13. The even channels between them
    // are feedback and are refused.
    const bool isNumber =
        channel == TargetSet || (channel >= PresetSet && channel <= LouverSet && channel % 2);
    if (!isSwitch && !isNumber) {
        refuse(command, QStringLiteral("a climate group takes commands on channels 1, 2, 5, 7, 9, 11, 13, "
                                       "15, 16, 19 and 20, and 23 for its history"));
        return;
    }
    if (isSwitch) {
        if (!command.isValid() || !value.typeIs(Value::BOOL)) {
            refuse(command, QStringLiteral("a climate switch expects BOOL true"));
            return;
        }
        // A false switch is accepted but does nothing: there is no answer and no refusal.
        if (!value.GetBool())
            return; // only true is a command
        if (channel == ThermoOn || channel == ThermoOff)
            answer(group, ThermoState, boolean(channel == ThermoOn), Kind::Thermoregulator, RegulatorOn);
        else if (channel == FloorOn || channel == FloorOff)
            answer(group, FloorState, boolean(channel == FloorOn), Kind::HeatedFloor, SwitchState);
        else
            answer(group, FanState, boolean(channel == FanOn), Kind::Fan, SwitchState);
        return;
    }
    if (!command.isValid() || !value.typeIs(Value::INT)) {
        refuse(command, QStringLiteral("a climate setting expects an INT"));
        return;
    }
    if (channel == TargetSet)
        answer(group, Target, value, Kind::Thermoregulator, RegulatorTarget);
    else // 7, 9, 11, 13 → 8, 10, 12, 14 on the group, 6, 8, 10, 12 on its thermoregulators
        answer(group, channel + 1, value, Kind::Thermoregulator, channel - 1);
}

void ClimateResponder::answer(const Device &group, quint32 channel, const Value &value, int memberKind,
                              quint32 memberChannel)
{
    report(group, channel, value);
    // Members missing from the table or of another kind are skipped, so a group without
    // thermoregulators still answers on its own channel.
    for (quint32 id : group.members) {
        const Device *member = building().table().find(id);
        if (member && member->kind == memberKind)
            report(*member, memberChannel, value);
    }
}

void ClimateResponder::change(const Variable &variable)
{
    DeviceState &state = building().state();
    // Unknown channels and values equal to the current one are dropped, so an idle tick prints no
    // STATE lines and reports nothing.
    if (!state.has(variable.getId()) || sameState(state.current(variable.getId()), variable))
        return;
    state.post(variable);
}

void ClimateResponder::tick()
{
    const DeviceTable &table = building().table();
    DeviceState &state = building().state();
    for (const Device &sensor : table.devices()) {
        if (sensor.kind != Kind::TemperatureSensor)
            continue;
        const qint64 now = intState(state.current(sensor.variable(SensorTemperature)));
        if (now < 0)
            continue; // invalid (or not a temperature): left as a scenario made it
        qint64 goal = -1;
        // The first climate group in the sensor's list whose thermoregulator is on with a positive
        // target sets the goal. Later groups are ignored.
        for (quint32 groupId : sensor.groups) {
            const Device *group = table.find(groupId);
            if (!group || group->kind != Kind::Climate)
                continue;
            const Variable on = state.current(group->variable(ThermoState));
            const qint64 target = intState(state.current(group->variable(Target)));
            if (on.isValid() && on.getVal().typeIs(Value::BOOL) && on.getVal().GetBool() && target > 0) {
                goal = target;
                break;
            }
        }
        qint64 next = now;
        if (goal >= 0) {
            // Steps are at most 25 hundredths. From 29115 toward 29815 the sensor goes to 29140;
            // from 29800 it lands exactly on 29815 and then stays there.
            const qint64 step = qMin<qint64>(25, std::llabs(goal - now));
            next = now + (goal > now ? step : -step);
        } else {
            // bounded(11) gives 0..10, so the drift is -5..+5 hundredths, clamped to
            // Coldest..Warmest.
            next = qBound(Coldest, now + qint64(m_random.bounded(11u)) - 5, Warmest);
        }
        change(Variable(sensor.variable(SensorTemperature), integer(quint32(next))));
    }
    // Means are taken after every sensor has moved, so each group's channel 0 follows this tick's
    // readings.
    reportMeans();
}

void ClimateResponder::reportMeans()
{
    const DeviceTable &table = building().table();
    DeviceState &state = building().state();
    for (const Device &group : table.devices()) {
        if (group.kind != Kind::Climate)
            continue;
        qint64 sum = 0;
        int sensors = 0;
        int valid = 0;
        for (quint32 id : group.members) {
            const Device *member = table.find(id);
            if (!member || member->kind != Kind::TemperatureSensor)
                continue;
            ++sensors;
            const qint64 t = intState(state.current(member->variable(SensorTemperature)));
            if (t >= 0) {
                sum += t;
                ++valid;
            }
        }
        if (sensors == 0)
            continue; // the room's own reading stands
        const quint32 id = group.variable(Temperature);
        // When sensors exist but all are invalid, the group's reading becomes invalid too.
        if (valid == 0)
            change(invalid(id));
        else
            change(Variable(id, integer(quint32((sum + valid / 2) / valid))));
    }
}

void ClimateResponder::followMembers(const QVector<Variable> &variables)
{
    const DeviceTable &table = building().table();
    for (const Variable &v : variables) {
        // Only valid channel-2 changes matter. The group channels posted below (17 and 21) never
        // pass this filter, so following cannot feed itself.
        if ((v.getId() & 0xFF) != SwitchState || !v.isValid())
            continue;
        // The upper 24 bits of the identifier name the device.
        const Device *member = table.find(v.getId() >> 8);
        if (!member || (member->kind != Kind::Fan && member->kind != Kind::HeatedFloor))
            continue;
        // Every climate group that lists the member follows it, each through change, so copies
        // that alter nothing are dropped.
        for (quint32 groupId : member->groups) {
            const Device *group = table.find(groupId);
            if (group && group->kind == Kind::Climate)
                change(
                    Variable(group->variable(member->kind == Kind::Fan ? FanState : FloorState), v.getVal()));
        }
    }
}

} // namespace Vrel::Glent::Sim
