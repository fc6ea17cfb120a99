#pragma once

#include "Responder.h"
#include "ResponderFamily.h"

namespace Vrel::Glent::Sim {

// Devices with one on/off state (fans, heated floors, scenarios): BOOL true on channel 0 switches
// off, BOOL true on channel 1 switches on, and channel 2 reports the state (off at first).
class DigitalResponder : public Responder
{
    Q_OBJECT

public:
    enum Channel : quint32 { SwitchOff = 0, SwitchOn = 1, State = 2 };

    using Responder::Responder;

    static QVector<Feedback> feedback(const Device &device);
    void respond(const Device *device, const Synchronizer::Variable &command) override;
};

} // namespace Vrel::Glent::Sim
