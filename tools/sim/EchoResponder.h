#pragma once

#include "Responder.h"

namespace Vrel::Glent::Sim {

// --echo: confirms every command that no equipment family owns by reporting its value back on the
// same identifier, so a panel shows the state it asked for.
class EchoResponder : public Responder
{
    Q_OBJECT

public:
    using Responder::Responder;
    void respond(const Device *device, const Synchronizer::Variable &command) override;
};

} // namespace Vrel::Glent::Sim
