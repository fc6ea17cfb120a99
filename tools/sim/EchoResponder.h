#pragma once

#include "Responder.h"

namespace Vrel::Glent::Sim {

// --echo: confirms every command by reporting its value back on the same identifier, so a panel
// shows the state it asked for.
class EchoResponder : public Responder
{
public:
    void respond(const Synchronizer::Variable &command, QVector<Synchronizer::Variable> &reports) override;
};

} // namespace Vrel::Glent::Sim
