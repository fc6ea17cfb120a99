/*
 * Reports each command back unchanged under its own identifier, whatever the device.
 */
#include "EchoResponder.h"

namespace Vrel::Glent::Sim {

void EchoResponder::respond(const Device *, const Synchronizer::Variable &command)
{
    report(command);
}

} // namespace Vrel::Glent::Sim
