#pragma once

#include "Scenario.h"

#include <QStringList>

namespace Vrel::Glent::Sim {

// The call variables the simulator uses when it plays the intercom companion service (--protocol 2).
// A door phone's variables are DEVICE*256+INDEX:
//   to the panel:   0 incoming call (STRING, the caller), 1 call state (INT: 0 idle, 1 ringing,
//                   3 connected); 1007 (a whole identifier) the speaker muted (BOOL)
//   from the panel: 2 answer, 3 hang up (BOOL true), 4 open the door (STRING, the unlock command),
//                   5 microphone muted (BOOL), 6 DTMF digits (STRING);
//                   1000 (a whole identifier) the registration of the panel and its door phones
namespace IntercomCalls {

enum Index : quint32 {
    IncomingCall = 0,
    CallState = 1,
    Answer = 2,
    HangUp = 3,
    OpenDoor = 4,
    Microphone = 5,
    Dtmf = 6,
};
constexpr quint32 RegistrationId = 1000;
constexpr quint32 SpeakerMutedId = 1007;
enum State : int { Idle = 0, Ringing = 1, Connected = 3 };

// Whether `command` is one of the scenario's intercom commands (call, giveup, mute).
bool knows(const QString &command);
// Parses an intercom scenario command with its arguments into the variables it sends.
bool parse(const QString &command, const QStringList &args, Step &step, QString *error);
// Their part of the scenario language help.
QString help();

} // namespace IntercomCalls

} // namespace Vrel::Glent::Sim
