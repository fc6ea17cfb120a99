/*
 * Simulates curtains, shutters, blinds and mechanics groups. respond() checks each command and
 * turns a group command into one command per member motor; command() then sends it to move,
 * stopTravel, turn or stopTurn. Those set the feedback flags and claim a Drive through take(). One
 * timer per responder fires every TickMs and advances the level and angle of each claimed Drive,
 * reporting them until an end is reached or the motor stops, and then the Drive is released. The
 * process-wide drivers() map records which responder owns each motor, so only one responder
 * advances a given motor at a time.
 */
#include "MotorResponder.h"

#include "Building.h"
#include "Console.h"

#include <algorithm>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

// Channel numbers within one motor device; respond() takes them from the low byte of the command
// identifier.
enum Channel : quint32 {
    Open = 0,
    Opening = 1,
    Opened = 2,
    Close = 3,
    Closing = 4,
    Closed = 5,
    Stop = 6,
    Stopped = 7,
    Level = 9,
    RotateMinus = 10,
    RotatingMinus = 11,
    MinusEnd = 12,
    RotatePlus = 13,
    RotatingPlus = 14,
    PlusEnd = 15,
    RotateStop = 16,
    RotationStopped = 17,
    Angle = 19,
};
// A group's channels, which respond() maps onto Open, Close and Stop for each member motor.
enum GroupChannel : quint32 { OpenAll = 0, CloseAll = 2, StopAll = 4 };

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

// Stores a signed value in the unsigned payload; number() reads it back through qint32, so an
// angle of -45 comes back as -45.
Value integer(int n)
{
    Value v;
    v.SetInt(unsigned(qint32(n)));
    return v;
}

// Only BOOL and INT values can count as equal; any other type always counts as different, so set()
// reports it every time.
bool same(const Value &a, const Value &b)
{
    if (a.GetType() != b.GetType())
        return false;
    if (a.typeIs(Value::BOOL))
        return a.GetBool() == b.GetBool();
    if (a.typeIs(Value::INT))
        return a.GetInt() == b.GetInt();
    return false;
}

bool isMotor(int kind)
{
    return kind == Kind::Curtain || kind == Kind::Shutter || kind == Kind::Blind;
}

// Which responder drives each motor, across the connections of this process.
QHash<quint32, MotorResponder *> &drivers()
{
    // A function-local static shared by every MotorResponder in the process; the entries are
    // removed by tick() when a drive ends, or by the owner's destructor.
    static QHash<quint32, MotorResponder *> map;
    return map;
}

} // namespace

MotorResponder::MotorResponder(Building &building, QObject *parent) : Responder(building, parent)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &MotorResponder::tick);
    // Motors a closed connection left running go on under this one.
    for (const Device &device : building.table().devices()) {
        // Skips motors that a live responder already owns; a motor whose owner was destroyed has
        // no entry, and its reported flags decide whether this responder resumes it.
        if (!isMotor(device.kind) || drivers().contains(device.id))
            continue;
        // Opening means travel -1, because level 0 is fully open.
        const int travel = flag(device, Opening) ? -1 : flag(device, Closing) ? 1 : 0;
        const int turn = device.kind != Kind::Blind    ? 0
                         : flag(device, RotatingMinus) ? -1
                         : flag(device, RotatingPlus)  ? 1
                                                       : 0;
        if (travel || turn) {
            // take() starts a new Drive from the reported Level and Angle, so the motion continues
            // from the last reported position.
            Drive &d = take(device);
            d.travel = travel;
            d.turn = turn;
        }
    }
}

MotorResponder::~MotorResponder()
{
    // Removes only this responder's entries, so the constructor of a later responder can adopt the
    // motors it left running.
    for (auto it = drivers().begin(); it != drivers().end();) {
        if (it.value() == this)
            it = drivers().erase(it);
        else
            ++it;
    }
}

// Start-up feedback is fully open and stopped at level 0; a blind also has its slats stopped at
// angle 0. Other kinds get no entries.
QVector<Feedback> MotorResponder::feedback(const Device &device)
{
    if (!isMotor(device.kind))
        return {};
    QVector<Feedback> channels{{Opening, boolean(false)}, {Opened, boolean(true)},  {Closing, boolean(false)},
                               {Closed, boolean(false)},  {Stopped, boolean(true)}, {Level, integer(0)}};
    if (device.kind == Kind::Blind) {
        channels += {{RotatingMinus, boolean(false)},  {MinusEnd, boolean(false)},
                     {RotatingPlus, boolean(false)},   {PlusEnd, boolean(false)},
                     {RotationStopped, boolean(true)}, {Angle, integer(0)}};
    }
    return channels;
}

void MotorResponder::respond(const Device *device, const Variable &command)
{
    const quint32 channel = command.getId() & 0xFF;
    // Anything other than a valid BOOL is refused; a BOOL false is dropped silently just below.
    if (!command.isValid() || !command.getVal().typeIs(Value::BOOL)) {
        refuse(command, QStringLiteral("a %1 expects BOOL true").arg(device->type));
        return;
    }
    if (!command.getVal().GetBool())
        return; // only true is a command
    if (device->isGroup) {
        // 0xFF marks an unknown group channel. For example, channel 2 (close all) becomes Close
        // (3) for each member.
        const quint32 single = channel == OpenAll    ? quint32(Open)
                               : channel == CloseAll ? quint32(Close)
                               : channel == StopAll  ? quint32(Stop)
                                                     : quint32(0xFF);
        if (single == 0xFF) {
            refuse(command,
                   QStringLiteral("a mechanics group takes 0 (open all), 2 (close all), 4 (stop all)"));
            return;
        }
        say(QStringLiteral("MOTOR GROUP %1 %2").arg(device->id).arg(channel));
        // Members that cannot be found, or that are not motors, are skipped; each motor gets the
        // command as if it had been addressed directly.
        for (quint32 id : device->members) {
            const Device *member = building().table().find(id);
            if (member && isMotor(member->kind))
                this->command(*member, single);
        }
        return;
    }
    const bool blind = device->kind == Kind::Blind;
    // Rotation commands are accepted only by blinds.
    const bool known = channel == Open || channel == Close || channel == Stop ||
                       (blind && (channel == RotateMinus || channel == RotatePlus || channel == RotateStop));
    if (!known) {
        refuse(command, QStringLiteral("a %1 takes no command on channel %2").arg(device->type).arg(channel));
        return;
    }
    this->command(*device, channel);
}

void MotorResponder::command(const Device &device, quint32 channel)
{
    switch (channel) {
    case Open:
        move(device, -1);
        break;
    case Close:
        move(device, 1);
        break;
    case Stop:
        stopTravel(device);
        break;
    case RotateMinus:
        turn(device, -1);
        break;
    case RotatePlus:
        turn(device, 1);
        break;
    case RotateStop:
        stopTurn(device);
        break;
    default:
        break;
    }
}

// Claims the motor for this responder. If another responder owns it, that owner drops its own
// Drive, so only one timer moves the motor. The returned reference points into m_drives and is
// valid only until m_drives changes.
MotorResponder::Drive &MotorResponder::take(const Device &device)
{
    // operator[] adds a null entry when the motor has no owner yet.
    MotorResponder *&owner = drivers()[device.id];
    if (owner && owner != this)
        owner->release(device.id);
    owner = this;
    auto it = m_drives.find(device.id);
    if (it == m_drives.end()) {
        Drive d;
        d.level = number(device, Level);
        d.angle = number(device, Angle);
        it = m_drives.insert(device.id, d);
    }
    if (!m_timer.isActive())
        m_timer.start();
    return *it;
}

// Leaves drivers() unchanged; take() or tick() keep the ownership up to date.
void MotorResponder::release(quint32 device)
{
    m_drives.remove(device);
    if (m_drives.isEmpty())
        m_timer.stop();
}

void MotorResponder::move(const Device &device, int direction)
{
    // Reads the reported level, not the Drive. When the motor is already at that end, only the end
    // flag is asserted again; for example, Open at level 0 sets Opened true and starts nothing.
    const int level = number(device, Level);
    if ((direction < 0 && level <= 0) || (direction > 0 && level >= 100)) {
        set(device, direction < 0 ? Opened : Closed, boolean(true));
        return; // already at that end
    }
    // When the motor reverses mid-travel, the existing Drive keeps its fractional level and only
    // its direction changes.
    Drive &d = take(device);
    d.travel = direction;
    say(QStringLiteral("MOTOR %1 %2 from %3")
            .arg(device.id)
            .arg(direction < 0 ? "opening" : "closing")
            .arg(level));
    set(device, direction < 0 ? Closing : Opening, boolean(false));
    set(device, direction < 0 ? Opening : Closing, boolean(true));
    set(device, Stopped, boolean(false));
    set(device, Opened, boolean(false));
    set(device, Closed, boolean(false));
}

void MotorResponder::stopTravel(const Device &device)
{
    // Claims the motor even just to stop it, so a different owner stops advancing it; a Drive left
    // with travel and turn both 0 is released on the next tick.
    take(device).travel = 0; // also when another connection drives it
    if (flag(device, Opening) || flag(device, Closing))
        say(QStringLiteral("MOTOR %1 stopped at %2").arg(device.id).arg(number(device, Level)));
    set(device, Opening, boolean(false));
    set(device, Closing, boolean(false));
    set(device, Stopped, boolean(true));
}

void MotorResponder::turn(const Device &device, int direction)
{
    const int angle = number(device, Angle);
    // -90 and 90 degrees are the ends of the slats; a turn towards an end already reached only
    // sets that end flag.
    if ((direction < 0 && angle <= -90) || (direction > 0 && angle >= 90)) {
        set(device, direction < 0 ? MinusEnd : PlusEnd, boolean(true));
        return;
    }
    Drive &d = take(device);
    d.turn = direction;
    say(QStringLiteral("MOTOR %1 turning %2 from %3")
            .arg(device.id)
            .arg(direction < 0 ? "minus" : "plus")
            .arg(angle));
    set(device, direction < 0 ? RotatingPlus : RotatingMinus, boolean(false));
    set(device, direction < 0 ? RotatingMinus : RotatingPlus, boolean(true));
    set(device, RotationStopped, boolean(false));
    set(device, MinusEnd, boolean(false));
    set(device, PlusEnd, boolean(false));
}

void MotorResponder::stopTurn(const Device &device)
{
    take(device).turn = 0;
    if (flag(device, RotatingMinus) || flag(device, RotatingPlus))
        say(QStringLiteral("MOTOR %1 turned to %2").arg(device.id).arg(number(device, Angle)));
    set(device, RotatingMinus, boolean(false));
    set(device, RotatingPlus, boolean(false));
    set(device, RotationStopped, boolean(true));
}

void MotorResponder::tick()
{
    // Copies the keys because release() removes entries from m_drives during the loop.
    const QList<quint32> ids = m_drives.keys();
    for (quint32 id : ids) {
        const Device *device = building().table().find(id);
        if (!device || !isMotor(device->kind)) {
            release(id); // the project changed under the motor
            continue;
        }
        Drive &d = m_drives[id];
        if (d.travel) {
            // Each tick moves 100 * 100 / 4000 = 2.5 percent, so a full travel takes 40 ticks; the
            // Level channel gets the rounded value.
            d.level = std::clamp(d.level + d.travel * 100.0 * TickMs / FullTravelMs, 0.0, 100.0);
            set(*device, Level, integer(qRound(d.level)));
            if (d.level <= 0.0 || d.level >= 100.0) {
                const bool closed = d.level >= 100.0;
                d.travel = 0;
                say(QStringLiteral("MOTOR %1 %2").arg(id).arg(closed ? "closed" : "opened"));
                set(*device, closed ? Closing : Opening, boolean(false));
                set(*device, closed ? Closed : Opened, boolean(true));
                set(*device, Stopped, boolean(true));
            }
        }
        if (d.turn) {
            // Each tick turns 180 * 100 / 2000 = 9 degrees, so a turn from -90 to 90 takes 20
            // ticks.
            d.angle = std::clamp(d.angle + d.turn * 180.0 * TickMs / FullTurnMs, -90.0, 90.0);
            set(*device, Angle, integer(qRound(d.angle)));
            if (d.angle <= -90.0 || d.angle >= 90.0) {
                const bool plus = d.angle >= 90.0;
                d.turn = 0;
                say(QStringLiteral("MOTOR %1 turned to %2").arg(id).arg(qRound(d.angle)));
                set(*device, plus ? RotatingPlus : RotatingMinus, boolean(false));
                set(*device, plus ? PlusEnd : MinusEnd, boolean(true));
                set(*device, RotationStopped, boolean(true));
            }
        }
        // Once the motor is idle, ownership and the Drive are both dropped; release() stops the
        // timer after the last Drive is gone.
        if (!d.travel && !d.turn) {
            drivers().remove(id);
            release(id);
        }
    }
}

void MotorResponder::set(const Device &device, quint32 channel, const Value &value)
{
    const quint32 id = device.variable(channel);
    // Skips channels that the building state does not hold, such as the rotation channels of a
    // curtain.
    if (!building().state().has(id))
        return; // a channel the panel does not listen to
    const Variable current = building().state().current(id);
    // Reports only changes, so a tick whose level rounds to the same integer sends nothing.
    if (current.isValid() && same(current.getVal(), value))
        return;
    report(Variable(id, value));
}

// Reads as false when the value is missing, invalid or not a BOOL.
bool MotorResponder::flag(const Device &device, quint32 channel) const
{
    const Variable v = building().state().current(device.variable(channel));
    return v.isValid() && v.getVal().typeIs(Value::BOOL) && v.getVal().GetBool();
}

// Reads as 0 when the value is missing or not an INT; the unsigned payload is read as signed.
int MotorResponder::number(const Device &device, quint32 channel) const
{
    const Variable v = building().state().current(device.variable(channel));
    return v.isValid() && v.getVal().typeIs(Value::INT) ? qint32(v.getVal().GetInt()) : 0;
}

} // namespace Vrel::Glent::Sim
