/*
 * Simulates lights and lighting groups. respond() validates a command and lets respondLight() or
 * respondGroup() collect the resulting feedback values in a Changes set. It then has
 * updateGroups() recompute the all-on, all-off and scene-match flags of every affected group
 * before reporting each change. current() reads a pending change first and the building's state
 * otherwise, so each step sees the effects of earlier steps of the same command. Remembered
 * levels, colours, scenes and stored group scenes live in the building's LightingMemory, which all
 * responders of that building share.
 */
#include "LightingResponder.h"

#include "Building.h"
#include "LightingMemory.h"

#include <QSet>

#include <cmath>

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

Value integer(qint32 n)
{
    Value v;
    v.SetInt(quint32(n));
    return v;
}

Value color(qint32 r, qint32 g, qint32 b)
{
    Value v;
    v.SetStruct({integer(r), integer(g), integer(b)});
    return v;
}

bool isLight(int kind)
{
    return kind == Kind::SwitchingLight || kind == Kind::DimmingLight || kind == Kind::RgbLight ||
           kind == Kind::DynamicLight;
}

// Deep equality of BOOL, INT and STRUCT values; values of any other type never compare equal, so a
// stored scene that holds one never matches.
bool sameValue(const Value &a, const Value &b)
{
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType()) {
    case Value::BOOL:
        return a.GetBool() == b.GetBool();
    case Value::INT:
        return a.GetInt() == b.GetInt();
    case Value::STRUCT: {
        const Value::List x = a.GetStruct();
        const Value::List y = b.GetStruct();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// The value of a dynamic light's "off" scene (id 0), or none.
bool offScene(const Device &light, qint32 *value)
{
    // The first scene with id 0 wins; value is left untouched when there is none.
    for (const auto &scene : light.scenes) {
        if (scene.first == 0) {
            *value = scene.second;
            return true;
        }
    }
    return false;
}

// The scene id of a value, or false when the light has no such scene.
bool sceneOfValue(const Device &light, qint32 value, qint32 *id)
{
    // The first scene with the value wins when several scenes share it.
    for (const auto &scene : light.scenes) {
        if (scene.second == value) {
            *id = scene.first;
            return true;
        }
    }
    return false;
}

} // namespace

// Starting feedback is everything off. A group with no members starts all-on as well as all-off,
// in line with updateGroups(), where an empty set of lights leaves both flags true. No scene
// matches until one is stored, and a dynamic light starts at its off scene's value, or 0.
QVector<Feedback> LightingResponder::feedback(const Device &device)
{
    if (device.isGroup) {
        return {{IsAllOn, boolean(device.members.isEmpty())},
                {IsAllOff, boolean(true)},
                {Match1, boolean(false)},
                {Match2, boolean(false)}};
    }
    switch (device.kind) {
    case Kind::DimmingLight:
        return {{State, boolean(false)}, {Level, integer(0)}};
    case Kind::RgbLight:
        return {{State, boolean(false)}, {Level, color(0, 0, 0)}};
    case Kind::DynamicLight: {
        qint32 off = 0;
        offScene(device, &off);
        return {{State, boolean(false)}, {Level, integer(off)}};
    }
    default:
        return {{State, boolean(false)}};
    }
}

LightingMemory &LightingResponder::memory() const
{
    return LightingMemory::of(building());
}

Value LightingResponder::current(quint32 id, const Changes &changes) const
{
    const auto it = changes.constFind(id);
    return it != changes.constEnd() ? *it : building().state().current(id).getVal();
}

void LightingResponder::respond(const Device *device, const Variable &command)
{
    const quint32 channel = command.getId() & 0xFF;
    if (!command.isValid()) {
        refuse(command, QStringLiteral("the command's value is marked invalid"));
        return;
    }
    // groups seeds updateGroups(). The commanded group is always included, so saving a scene,
    // which changes no value, still refreshes its match flags.
    Changes changes;
    QSet<quint32> groups;
    if (device->isGroup) {
        const QVector<quint32> edges{AllOn, AllOff, Save1, Load1, Save2, Load2};
        if (!edges.contains(channel)) {
            refuse(command,
                   QStringLiteral("a lighting group takes commands on channels 0, 1, 4, 5, 7 and 8"));
            return;
        }
        if (!command.getVal().typeIs(Value::BOOL)) {
            refuse(command, QStringLiteral("a lighting group expects BOOL true"));
            return;
        }
        // BOOL false on a group is ignored without a reply.
        if (!command.getVal().GetBool())
            return;
        // Loading an empty slot is refused rather than treated as no change.
        if ((channel == Load1 || channel == Load2) &&
            !memory().stored[channel == Load1 ? 0 : 1].contains(device->id)) {
            refuse(command, QStringLiteral("group %1 has no scene %2 stored")
                                .arg(device->id)
                                .arg(channel == Load1 ? 1 : 2));
            return;
        }
        respondGroup(*device, channel, changes);
        groups.insert(device->id);
    } else {
        respondLight(*device, channel, command, changes);
    }
    // Nothing happened, for example after BOOL false or a refused command, so nothing is reported.
    if (changes.isEmpty() && groups.isEmpty())
        return;
    updateGroups(changes, groups);
    // Every change, group flags included, is reported only after all of them are computed.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        report(Variable(it.key(), it.value()));
}

void LightingResponder::respondLight(const Device &light, quint32 channel, const Variable &command,
                                     Changes &out)
{
    const Value &value = command.getVal();
    // A true BOOL switches the light; false is ignored.
    if (channel == On || channel == Off) {
        if (!value.typeIs(Value::BOOL)) {
            refuse(command, QStringLiteral("a %1 expects BOOL true on channels 0 and 1").arg(light.type));
            return;
        }
        if (value.GetBool())
            switchLight(light, channel == On, out);
        return;
    }
    if (channel != Set || light.kind == Kind::SwitchingLight) {
        refuse(command,
               light.kind == Kind::SwitchingLight
                   ? QStringLiteral("a SwitchingLight takes commands on channels 0 (on) and 1 (off)")
                   : QStringLiteral("a %1 takes commands on channels 0 (on), 1 (off) and 3").arg(light.type));
        return;
    }
    switch (light.kind) {
    case Kind::DimmingLight: {
        if (!value.typeIs(Value::INT)) {
            refuse(command, QStringLiteral("a DimmingLight expects an INT level on channel 3"));
            return;
        }
        const qint32 n = qint32(value.GetInt());
        int percent;
        // With positions, the INT is a step: for 5 positions, step 2 gives round(2 × 100 / 4) = 50
        // %, and 7 is clamped to step 4, which gives 100 %. Without positions, the INT is a
        // percentage clamped to 0..100.
        if (light.positions >= 2) {
            const int step = qBound(0, int(n), light.positions - 1);
            percent = int(std::lround(step * 100.0 / (light.positions - 1)));
        } else {
            percent = qBound(0, int(n), 100);
        }
        // Only levels above 0 are remembered, so switching on after dimming to 0 brings back the
        // last lit level.
        if (percent > 0)
            memory().lastLevel[light.id] = percent;
        out[light.variable(Level)] = integer(percent);
        out[light.variable(State)] = boolean(percent > 0);
        return;
    }
    case Kind::RgbLight: {
        if (!value.typeIs(Value::STRUCT) || value.GetStruct().size() != 3) {
            refuse(command,
                   QStringLiteral("an RgbLight expects a STRUCT of three INT percentages on channel 3"));
            return;
        }
        qint32 parts[3];
        const Value::List list = value.GetStruct();
        for (int i = 0; i < 3; ++i) {
            if (!list.at(i).typeIs(Value::INT)) {
                refuse(command,
                       QStringLiteral("an RgbLight expects a STRUCT of three INT percentages on channel 3"));
                return;
            }
            // Each component is clamped to 0..100, and the colour counts as lit when any component
            // is above 0.
            parts[i] = qBound(0, qint32(list.at(i).GetInt()), 100);
        }
        const Value c = color(parts[0], parts[1], parts[2]);
        const bool lit = parts[0] || parts[1] || parts[2];
        if (lit)
            memory().lastColor[light.id] = c;
        out[light.variable(Level)] = c;
        out[light.variable(State)] = boolean(lit);
        return;
    }
    case Kind::DynamicLight: {
        qint32 id = 0;
        // The value must equal one of the light's scene values. Scene id 0 is the off scene, so
        // choosing it reports State false and is not remembered.
        if (!value.typeIs(Value::INT) || !sceneOfValue(light, qint32(value.GetInt()), &id)) {
            refuse(command,
                   QStringLiteral("a DynamicLight expects the INT value of one of its scenes on channel 3"));
            return;
        }
        const qint32 v = qint32(value.GetInt());
        if (id != 0)
            memory().lastScene[light.id] = v;
        out[light.variable(Level)] = integer(v);
        out[light.variable(State)] = boolean(id != 0);
        return;
    }
    // Other kinds change nothing; SwitchingLight was already refused above.
    default:
        return;
    }
}

// Sets the light's State to on and, for lights with a level, sets the level that on brings back:
// the last lit level or 100 %, the last lit colour or white (100, 100, 100), or the last lit scene
// or the first non-off scene. Switching off writes 0, black or the off scene. A dynamic light
// without the needed scene keeps its level.
void LightingResponder::switchLight(const Device &light, bool on, Changes &out)
{
    switch (light.kind) {
    case Kind::DimmingLight: {
        const int level = on ? memory().lastLevel.value(light.id, 100) : 0;
        out[light.variable(Level)] = integer(level);
        break;
    }
    case Kind::RgbLight:
        out[light.variable(Level)] =
            on ? memory().lastColor.value(light.id, color(100, 100, 100)) : color(0, 0, 0);
        break;
    case Kind::DynamicLight: {
        qint32 v = 0;
        if (on) {
            // The last lit scene, else the first scene that is not the "off" one.
            if (memory().lastScene.contains(light.id)) {
                out[light.variable(Level)] = integer(memory().lastScene.value(light.id));
            } else {
                for (const auto &scene : light.scenes) {
                    if (scene.first != 0) {
                        out[light.variable(Level)] = integer(scene.second);
                        break;
                    }
                }
            }
        } else if (offScene(light, &v)) {
            out[light.variable(Level)] = integer(v);
        }
        break;
    }
    default:
        break;
    }
    out[light.variable(State)] = boolean(on);
}

void LightingResponder::respondGroup(const Device &group, quint32 channel, Changes &out)
{
    // Members that are missing from the table or are not lights are skipped on every channel.
    const DeviceTable &table = building().table();
    if (channel == AllOn || channel == AllOff) {
        for (const quint32 id : group.members) {
            const Device *light = table.find(id);
            if (light && isLight(light->kind))
                switchLight(*light, channel == AllOn, out);
        }
        return;
    }
    // Save1 and Load1 use slot 0; Save2 and Load2 use slot 1.
    const int slot = channel == Save1 || channel == Load1 ? 0 : 1;
    if (channel == Save1 || channel == Save2) {
        // A stored scene holds every feedback channel of every member light, read through
        // current(). Saving again replaces the slot.
        QMap<quint32, Value> scene;
        for (const quint32 id : group.members) {
            const Device *light = table.find(id);
            if (!light || !isLight(light->kind))
                continue;
            for (const Feedback &f : feedback(*light))
                scene.insert(light->variable(f.channel), current(light->variable(f.channel), out));
        }
        memory().stored[slot].insert(group.id, scene);
        return;
    }
    // Loading writes the stored values back as changes; respond() has already refused a missing
    // slot.
    const QMap<quint32, Value> scene = memory().stored[slot].value(group.id);
    for (auto it = scene.constBegin(); it != scene.constEnd(); ++it)
        out[it.key()] = it.value();
}

// groups is a copy, so the groups added here stay local. Every group of every light with a change
// is refreshed, together with the groups passed in.
void LightingResponder::updateGroups(Changes &out, QSet<quint32> groups)
{
    const DeviceTable &table = building().table();
    for (auto it = out.constBegin(); it != out.constEnd(); ++it) {
        // The device of a variable is its identifier shifted right by eight bits.
        if (const Device *light = table.find(it.key() >> 8)) {
            for (const quint32 g : light->groups)
                groups.insert(g);
        }
    }
    for (const quint32 id : qAsConst(groups)) {
        const Device *group = table.find(id);
        // Only lighting groups carry these flags.
        if (!group || !group->isGroup || group->kind != Kind::Lighting)
            continue;
        bool allOn = true;
        bool allOff = true;
        for (const quint32 member : group->members) {
            const Device *light = table.find(member);
            if (!light || !isLight(light->kind))
                continue;
            const Value state = current(light->variable(State), out);
            // A State that is not BOOL true counts as off.
            const bool on = state.typeIs(Value::BOOL) && state.GetBool();
            allOn = allOn && on;
            allOff = allOff && !on;
        }
        bool match[2];
        for (int slot = 0; slot < 2; ++slot) {
            const auto stored = memory().stored[slot].constFind(id);
            // A slot matches only when it was stored and each stored value equals the current one;
            // the loop stops at the first difference.
            match[slot] = stored != memory().stored[slot].constEnd();
            if (!match[slot])
                continue;
            for (auto s = stored->constBegin(); s != stored->constEnd() && match[slot]; ++s)
                match[slot] = sameValue(s.value(), current(s.key(), out));
        }
        const QPair<quint32, bool> flags[] = {
            {IsAllOn, allOn}, {IsAllOff, allOff}, {Match1, match[0]}, {Match2, match[1]}};
        for (const auto &flag : flags) {
            const quint32 variable = group->variable(flag.first);
            const Value now = current(variable, out);
            // A flag is written only when it differs from the value in effect or the state has no
            // valid value for it yet, so unchanged flags are not reported again.
            if (!now.typeIs(Value::BOOL) || now.GetBool() != flag.second ||
                !building().state().current(variable).isValid())
                out[variable] = boolean(flag.second);
        }
    }
}

} // namespace Vrel::Glent::Sim
