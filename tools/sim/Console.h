#pragma once

#include <QString>

namespace Vrel::Glent::Synchronizer {
class Variable;
}

namespace Vrel::Glent::Sim {

// One event per line on standard output, flushed at once so a test or a pipe sees it immediately.
void say(const QString &line);
// Errors go to standard error.
void complain(const QString &line);
// "DEVICE CHANNEL VALUE" as the event lines print a variable; "invalid" in place of the value when
// its valid bit is clear.
QString describe(const Synchronizer::Variable &variable);

} // namespace Vrel::Glent::Sim
