#pragma once

#include "Synchronizer/Variable.h"

#include <QVector>
#include <memory>

namespace Vrel::Glent::Sim {

struct SimOptions;

// What the controller does when a command arrives. Each behaviour (an equipment kind's feedback,
// chart history replies, ...) is one class; the session offers every command to each in turn and
// sends what they report back in one STATE_IND.
class Responder
{
public:
    virtual ~Responder() = default;
    // Appends the variables to report for `command`.
    virtual void respond(const Synchronizer::Variable &command, QVector<Synchronizer::Variable> &reports) = 0;
};

// The behaviours the options ask for.
QVector<std::shared_ptr<Responder>> makeResponders(const SimOptions &options);

} // namespace Vrel::Glent::Sim
