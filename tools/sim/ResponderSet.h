#pragma once

#include "Synchronizer/Variable.h"

#include <QHash>
#include <QObject>

namespace Vrel::Glent::Sim {

class Building;
class Responder;
struct ResponderFamily;

// The responders of one connection: each command goes to the responder of its device's family,
// or, for identifiers no family owns, to the echo responder when --echo asks for one. Responders
// are made when first needed and go (with their timers) when the set is deleted.
class ResponderSet : public QObject
{
    Q_OBJECT

public:
    ResponderSet(Building &building, bool echo, QObject *parent);

    void respond(const Synchronizer::Variable &command);

private:
    Building &m_building;
    QHash<const ResponderFamily *, Responder *> m_byFamily;
    Responder *m_echo = nullptr;
};

} // namespace Vrel::Glent::Sim
