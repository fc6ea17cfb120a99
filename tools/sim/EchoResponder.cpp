#include "EchoResponder.h"

namespace Vrel::Glent::Sim {

void EchoResponder::respond(const Synchronizer::Variable &command, QVector<Synchronizer::Variable> &reports)
{
    reports.append(command);
}

} // namespace Vrel::Glent::Sim
