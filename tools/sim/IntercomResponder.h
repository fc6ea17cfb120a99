#pragma once

#include "Responder.h"

#include <QHash>

namespace Vrel::Glent::Sim {

// The intercom companion service's side of a panel's version-2 link: prints the registration with
// the password masked and the call commands (answer, hang up, open the door, microphone, DTMF), and
// answers answer and hang up with the new call state. Every other identifier is printed as a plain
// COMMAND line.
class IntercomResponder : public Responder
{
    Q_OBJECT

public:
    using Responder::Responder;
    void respond(const Device *device, const Synchronizer::Variable &command) override;

    // The registration as printed: panel address, the password masked, the client, the door phones.
    static QString describeRegistration(const Synchronizer::Value &value);

private:
    void reportState(quint32 dev, int state);

    QHash<quint32, int> m_states; // call state by device, as last reported
};

} // namespace Vrel::Glent::Sim
