/*
 * Runs a build program as a child with its own HOME, config and cache folders, the null OpenAL
 * Soft driver and GLENT_VIDEO_SOURCE set to 0, its merged output gathered into one log. Every wait
 * (waitFor, readFor, waitForExit, stop) polls in short slices and appends what arrived through
 * collect, so the log grows only during these calls. The /proc helpers read CPU time and memory of
 * any pid.
 */
#include "ChildProcess.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace GlentBench {

ChildProcess::ChildProcess(const QString &program, const QStringList &args, const QString &logRules,
                           const QProcessEnvironment &extra, const QString &home)
{
    // With no home given, the QTemporaryDir member supplies one, removed with the object.
    const QDir dir(home.isEmpty() ? m_home.path() : home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("ALSOFT_DRIVERS"), QStringLiteral("null"));
    env.insert(QStringLiteral("GLENT_VIDEO_SOURCE"), QStringLiteral("0"));
    if (!logRules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), logRules);
    // Extra variables go in last, so they override the system ones and those set above.
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The clock starts before the launch, so elapsed() and waitFor's times include process
    // start-up.
    m_clock.start();
    m_process.start(QDir(QStringLiteral(GLENT_BIN_DIR)).filePath(program), args);
    m_started = m_process.waitForStarted(10000);
}

ChildProcess::~ChildProcess()
{
    stop();
}

void ChildProcess::collect()
{
    m_log += m_process.readAll();
}

qint64 ChildProcess::waitFor(const QByteArray &text, int timeoutMs)
{
    QElapsedTimer wait;
    wait.start();
    int searched = 0;
    for (;;) {
        // The search resumes text.size() bytes before the previous end, so a match split across
        // two reads is still found.
        const int at = m_log.indexOf(text, qMax(0, searched - text.size()));
        if (at >= 0) {
            const int end = m_log.indexOf('\n', at);
            // A match counts only once the newline ending its line has arrived.
            if (end >= 0)
                return m_clock.elapsed();
        }
        searched = m_log.size();
        // Checked after the search, so output read before the child ended is still matched.
        if (m_process.state() == QProcess::NotRunning || wait.elapsed() > timeoutMs)
            return -1;
        m_process.waitForReadyRead(20);
        collect();
    }
}

void ChildProcess::readFor(int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms && m_process.state() != QProcess::NotRunning) {
        // Each wait lasts between 1 and 100 ms and never runs past the deadline.
        m_process.waitForReadyRead(qMax<qint64>(1, qMin<qint64>(100, ms - wait.elapsed())));
        collect();
    }
    collect();
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    QElapsedTimer wait;
    wait.start();
    while (m_process.state() != QProcess::NotRunning && wait.elapsed() < timeoutMs) {
        m_process.waitForFinished(100);
        collect();
    }
    collect();
    if (m_process.state() == QProcess::NotRunning)
        return true;
    stop();
    return false;
}

int ChildProcess::count(const QByteArray &text, int from) const
{
    int n = 0;
    // Matches do not overlap: each search resumes after the whole previous match.
    for (int at = m_log.indexOf(text, from); at >= 0; at = m_log.indexOf(text, at + text.size()))
        ++n;
    return n;
}

void ChildProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // kill follows only if the child has not ended within 10 s of terminate.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    collect();
}

namespace {

QByteArray readProc(qint64 pid, const char *file)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 fieldKb(const QByteArray &text, const QByteArray &name)
{
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

qint64 cpuMs(qint64 pid)
{
    const QByteArray stat = readProc(pid, "stat");
    // The command name in parentheses may hold spaces, so fields are split after the last ')', and
    // close + 2 skips ") ".
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() <= 12)
        return -1;
    // utime and stime are fields 14 and 15, counted from field 3 (the state).
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    // Clock ticks to milliseconds: 250 ticks at 100 per second give 2500 ms.
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

qint64 residentKb(qint64 pid)
{
    return fieldKb(readProc(pid, "status"), "VmRSS");
}

qint64 proportionalKb(qint64 pid)
{
    return fieldKb(readProc(pid, "smaps_rollup"), "Pss");
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    // An even count averages the two middle values: {1, 2, 3, 10} gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace GlentBench
