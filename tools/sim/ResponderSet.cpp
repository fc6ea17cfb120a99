/*
 * Routes each command to one responder per equipment family. Responders are made on first use and
 * cached in m_byFamily, so start() and respond() share the same instance. Commands on unknown
 * devices or kinds go to the optional echo responder.
 */
#include "ResponderSet.h"

#include "Building.h"
#include "EchoResponder.h"
#include "ResponderFamily.h"

namespace Vrel::Glent::Sim {

ResponderSet::ResponderSet(Building &building, bool echo, QObject *parent)
    : QObject(parent), m_building(building), m_echo(echo ? new EchoResponder(building, this) : nullptr)
{
}

void ResponderSet::start()
{
    for (const Device &device : m_building.table().devices()) {
        if (const ResponderFamily *family = familyFor(device.kind))
            responderOf(family);
    }
}

Responder *ResponderSet::responderOf(const ResponderFamily *family)
{
    // The reference inserts a null entry for a new family, which is then made once with this set
    // as parent.
    Responder *&responder = m_byFamily[family];
    if (!responder)
        responder = family->make(m_building, this);
    return responder;
}

void ResponderSet::respond(const Synchronizer::Variable &command)
{
    // The upper 24 bits of the identifier are the device number, so id 1007 looks up device 3.
    const Device *device = m_building.table().find(command.getId() >> 8);
    if (const ResponderFamily *family = device ? familyFor(device->kind) : nullptr) {
        responderOf(family)->respond(device, command);
        return;
    }
    if (m_echo)
        m_echo->respond(device, command);
}

} // namespace Vrel::Glent::Sim
