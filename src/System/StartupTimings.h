#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

namespace Vrel::Glent::System {

// Start-up phases: "glent.startup", quiet unless enabled (QT_LOGGING_RULES="glent.startup.info=true").
// Each line names a phase and the milliseconds since the process was started, so a run shows where
// its start time went (QML compile, project read, geometry, first draw):
//   glent.startup: <phase> at <ms> ms, resident <kB> kB [<detail>]
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

class StartupTimings
{
public:
    // Milliseconds since the process was started (from the kernel's record of the process when it
    // can be read, else since the program was loaded). Callable from any thread.
    static qint64 msSinceProcessStart();
    // The resident size of this process in KiB (-1 when unreadable).
    static qint64 residentKb();
    // Logs one phase (thread-safe); `detail` is appended as is.
    static void mark(const char *phase, const QString &detail = QString());
};

} // namespace Vrel::Glent::System
