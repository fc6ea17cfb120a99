#pragma once

#include "Synchronizer/Variable.h"

#include <QHash>
#include <QObject>

namespace Vrel::Glent::Sim {

class Building;
class Responder;
struct ResponderFamily;

// The responders of one connection: each command goes to the responder of its device's family,
// or, for identifiers no family owns, to the echo responder when --echo asks for one. When the
// handshake is done (start()) every family the building has devices of gets its responder, so a
// family can run on its own from then on (a temperature that drifts); a family whose devices only
// come with a later project is made at its first command. Responders go, with their timers, when
// the set is deleted.
class ResponderSet : public QObject
{
    Q_OBJECT

public:
    ResponderSet(Building &building, bool echo, QObject *parent);

    void start();
    void respond(const Synchronizer::Variable &command);

private:
    Responder *responderOf(const ResponderFamily *family);

    Building &m_building;
    QHash<const ResponderFamily *, Responder *> m_byFamily;
    Responder *m_echo = nullptr;
};

} // namespace Vrel::Glent::Sim
