#pragma once

#include <QString>

namespace Vrel::Glent::Sim {

// One event per line on standard output, flushed at once so a test or a pipe sees it immediately.
void say(const QString &line);
// Errors go to standard error.
void complain(const QString &line);

} // namespace Vrel::Glent::Sim
