/*
 * Turns the scenario's intercom commands (call, giveup, mute) into the variables a step sends, and
 * supplies their help text. parse() resets the step, marks it Send and appends one variable. That
 * variable's identifier is either the door phone's device shifted by eight bits plus an index, or
 * the whole speaker-muted identifier.
 */
#include "IntercomCalls.h"

namespace Vrel::Glent::Sim::IntercomCalls {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

// Base 0 lets the device be written in decimal, 0x hexadecimal or leading-zero octal; values above
// 0xFFFFFF would not fit beside the 8-bit index. error must point to a string.
bool device(const QString &text, quint32 &out, QString *error)
{
    bool ok = false;
    const quint64 v = text.toULongLong(&ok, 0);
    if (!ok || v > 0xFFFFFF) {
        *error = QStringLiteral("bad device \"%1\" (0..16777215)").arg(text);
        return false;
    }
    out = quint32(v);
    return true;
}

Variable variable(quint32 id, const Value &value)
{
    return Variable(id, value);
}

} // namespace

bool knows(const QString &command)
{
    return command == QLatin1String("call") || command == QLatin1String("giveup") ||
           command == QLatin1String("mute");
}

// Any command other than call or giveup is taken as mute, so callers check knows() first. On
// failure the step is left reset, with no variables.
bool parse(const QString &command, const QStringList &args, Step &step, QString *error)
{
    step = Step();
    step.kind = Step::Send;
    Value value;
    quint32 dev = 0;
    if (command == QLatin1String("call")) {
        if (args.size() != 2) {
            *error = QStringLiteral("call needs DEVICE and the caller (call 20 \"Courier\")");
            return false;
        }
        if (!device(args.at(0), dev, error))
            return false;
        value.SetString(args.at(1));
        // For example, call 20 "Courier" sends the STRING to 20 << 8 | 0 = 5120.
        step.variables.append(variable(dev << 8 | IncomingCall, value));
        return true;
    }
    if (command == QLatin1String("giveup")) {
        if (args.size() != 1) {
            *error = QStringLiteral("giveup needs DEVICE");
            return false;
        }
        if (!device(args.at(0), dev, error))
            return false;
        // The caller giving up is sent as an INT call state of 0 on index 1.
        value.SetInt(quint32(Idle));
        step.variables.append(variable(dev << 8 | CallState, value));
        return true;
    }
    // mute true|false
    if (args.size() != 1) {
        *error = QStringLiteral("mute needs true or false");
        return false;
    }
    // true and false are accepted in any letter case.
    const QString b = args.at(0).toLower();
    if (b != QLatin1String("true") && b != QLatin1String("false")) {
        *error = QStringLiteral("bad boolean \"%1\"").arg(args.at(0));
        return false;
    }
    value.SetBool(b == QLatin1String("true"));
    step.variables.append(variable(SpeakerMutedId, value));
    return true;
}

QString help()
{
    return QStringLiteral(R"(
Intercom companion (--protocol 2)
  The simulator plays the panel's intercom service. A door phone's variables
  are DEVICE*256+INDEX: to the panel 0 incoming call (STRING, the caller) and
  1 call state (INT: 0 idle, 1 ringing, 3 connected), plus 1007 (a whole
  identifier) the speaker muted (BOOL); from the panel 2 answer, 3 hang up
  (BOOL true), 4 open the door (STRING, the unlock command), 5 microphone
  muted (BOOL), 6 DTMF digits (STRING), and 1000 the registration.
  Printed: "REGISTER panel=ADDRESS password=*** (N characters) client=PACKAGE
  VERSION LABEL doorphones=[...]" (the password is never shown), "ANSWER DEV",
  "HANGUP DEV", "DOOR OPEN DEV "COMMAND"", "MICROPHONE DEV on|off", "DTMF DEV
  "DIGITS""; answer and hang up are answered with the call state (3, 0), the
  door opening with the call state as it is.

  call DEVICE "CALLER"       a call comes in at door phone DEVICE (rings)
  giveup DEVICE              the caller gives up (call state 0)
  mute true|false            the service mutes or unmutes the speaker (1007)
)");
}

} // namespace Vrel::Glent::Sim::IntercomCalls
