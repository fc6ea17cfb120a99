/*
 * Simulates a device with a single on/off state: a command on one of the two switch channels is
 * checked for its channel and for BOOL type, and a true value reports the new state on the State
 * channel.
 */
#include "DigitalResponder.h"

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
} // namespace

QVector<Feedback> DigitalResponder::feedback(const Device &)
{
    return {{State, boolean(false)}};
}

void DigitalResponder::respond(const Device *device, const Variable &command)
{
    // The low byte of the identifier is the channel and the upper bits are the device (id * 256 +
    // channel), so a command sent to State is refused here.
    const quint32 channel = command.getId() & 0xFF;
    if (channel != SwitchOff && channel != SwitchOn) {
        refuse(command,
               QStringLiteral("a %1 takes commands on channels 0 (off) and 1 (on)").arg(device->type));
        return;
    }
    if (!command.isValid() || !command.getVal().typeIs(Value::BOOL)) {
        refuse(command, QStringLiteral("a %1 expects BOOL true").arg(device->type));
        return;
    }
    if (!command.getVal().GetBool())
        return; // only true is a command; false leaves the device as it is
    report(*device, State, boolean(channel == SwitchOn));
}

} // namespace Vrel::Glent::Sim
