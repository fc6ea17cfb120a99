#include "System/StartupTimings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace Vrel::Glent::System {

Q_LOGGING_CATEGORY(lcStartup, "glent.startup", QtWarningMsg)

namespace {

// Started while the program is loaded, before main(): the fallback measure of the process age.
const QElapsedTimer &loadTimer()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
[[maybe_unused]] const QElapsedTimer &g_loadTimerStarted = loadTimer();

// Process age from /proc/self/stat (start time in clock ticks since boot) and the boot clock.
qint64 procAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    const int startTimeIndex = 22 - 3; // field 22, counted from field 3 (the state)
    if (fields.size() <= startTimeIndex)
        return -1;
    bool ok = false;
    const qint64 startTicks = fields.at(startTimeIndex).toLongLong(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const qint64 age = nowMs - startTicks * 1000 / ticksPerSecond;
    return age >= 0 ? age : -1;
}

} // namespace

qint64 StartupTimings::msSinceProcessStart()
{
    const qint64 fromKernel = procAgeMs();
    // The kernel counts in clock ticks (10 ms here); the load timer cannot be older than the process.
    return qMax(fromKernel, loadTimer().elapsed());
}

qint64 StartupTimings::residentKb()
{
    // statm: total and resident size in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.read(256).split(' ');
    bool ok = false;
    const qint64 pages = fields.value(1).toLongLong(&ok);
    return ok ? pages * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void StartupTimings::mark(const char *phase, const QString &detail)
{
    if (!lcStartup().isInfoEnabled())
        return;
    const QString line = QStringLiteral("%1 at %2 ms, resident %3 kB")
                             .arg(QLatin1String(phase))
                             .arg(msSinceProcessStart())
                             .arg(residentKb());
    qCInfo(lcStartup).noquote() << (detail.isEmpty() ? line : line + QLatin1Char(' ') + detail);
}

} // namespace Vrel::Glent::System
