/*
 * Plays the intercom service for panel commands. respond() prints the registration on identifier
 * 1000 and each door phone command by its low-byte index, and answers answer, hang up and door
 * opening by reporting a call state. reportState() records the last state of each device in
 * m_states, so a later door opening repeats it.
 */
#include "IntercomResponder.h"

#include "Console.h"
#include "IntercomCalls.h"

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;
namespace Calls = IntercomCalls;

namespace {

// Returns an empty text for a missing or non-STRING field, so a short or odd registration still
// prints.
QString textAt(const Value::List &parts, int i)
{
    if (i >= parts.size() || !parts.at(i).typeIs(Value::STRING))
        return {};
    return parts.at(i).GetString();
}

QString quoted(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Field 1 is the account struct (0 the address, 1 the password, 2 to 4 the client texts). Every
// STRUCT from field 2 on is a door phone, printed as its field 2 quoted, then @, then its field 0
// quoted. The password shows only as its length, or as none when it is empty.
QString IntercomResponder::describeRegistration(const Value &value)
{
    if (!value.typeIs(Value::STRUCT))
        return QStringLiteral("REGISTER malformed (type %1)").arg(value.GetType());
    const Value::List parts = value.GetStruct();
    Value::List account;
    if (parts.size() > 1 && parts.at(1).typeIs(Value::STRUCT))
        account = parts.at(1).GetStruct();
    const QString password = textAt(account, 1);
    QStringList phones;
    for (int i = 2; i < parts.size(); ++i) {
        if (!parts.at(i).typeIs(Value::STRUCT))
            continue;
        const Value::List phone = parts.at(i).GetStruct();
        phones << quoted(textAt(phone, 2)) + QLatin1Char('@') + quoted(textAt(phone, 0));
    }
    return QStringLiteral("REGISTER panel=%1 password=%2 client=%3 %4 %5 doorphones=[%6]")
        .arg(quoted(textAt(account, 0)),
             password.isEmpty() ? QStringLiteral("none")
                                : QStringLiteral("*** (%1 characters)").arg(password.size()),
             textAt(account, 2), textAt(account, 3), textAt(account, 4), phones.join(QLatin1Char(' ')));
}

void IntercomResponder::reportState(quint32 dev, int state)
{
    m_states.insert(dev, state);
    Value v;
    v.SetInt(quint32(state));
    report(Variable(dev << 8 | Calls::CallState, v));
}

void IntercomResponder::respond(const Device *, const Variable &command)
{
    const quint32 id = command.getId();
    const Value &value = command.getVal();
    // A non-STRUCT value on 1000 is not a registration: 1000 is 3 << 8 | 232, so it falls through
    // to the default COMMAND line.
    if (id == Calls::RegistrationId && value.typeIs(Value::STRUCT)) {
        say(describeRegistration(value));
        return;
    }
    const quint32 dev = id >> 8;
    switch (id & 0xFF) {
    case Calls::Answer:
        say(QStringLiteral("ANSWER %1").arg(dev));
        reportState(dev, Calls::Connected);
        return;
    case Calls::HangUp:
        say(QStringLiteral("HANGUP %1").arg(dev));
        reportState(dev, Calls::Idle);
        return;
    case Calls::OpenDoor:
        say(QStringLiteral("DOOR OPEN %1 %2")
                .arg(dev)
                .arg(quoted(value.typeIs(Value::STRING) ? value.GetString() : QString())));
        // Door opening keeps the call state: the last one reported, or Connected when none was
        // reported for this device.
        reportState(dev, m_states.value(dev, Calls::Connected));
        return;
    case Calls::Microphone:
        // A true microphone value means muted, so it prints off.
        say(QStringLiteral("MICROPHONE %1 %2")
                .arg(dev)
                .arg(value.typeIs(Value::BOOL) && value.GetBool() ? QStringLiteral("off") : QStringLiteral("on")));
        return;
    case Calls::Dtmf:
        say(QStringLiteral("DTMF %1 %2").arg(dev).arg(quoted(value.typeIs(Value::STRING) ? value.GetString() : QString())));
        return;
    default:
        say(QStringLiteral("COMMAND ") + describe(command));
        return;
    }
}

} // namespace Vrel::Glent::Sim
