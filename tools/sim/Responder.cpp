#include "Responder.h"

#include "EchoResponder.h"
#include "SimOptions.h"

namespace Vrel::Glent::Sim {

QVector<std::shared_ptr<Responder>> makeResponders(const SimOptions &options)
{
    QVector<std::shared_ptr<Responder>> responders;
    if (options.echo)
        responders.append(std::make_shared<EchoResponder>());
    return responders;
}

} // namespace Vrel::Glent::Sim
