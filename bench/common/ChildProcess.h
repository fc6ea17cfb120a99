#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace GlentBench {

// A program of the build run as a child of a benchmark, on the benchmark's display, with a private
// home (no settings file of the user's, no leftovers between runs). Its standard output and error are
// read as one log.
class ChildProcess
{
public:
    // `program` is a file name in the build's bin folder; `logRules` go into QT_LOGGING_RULES. `home`
    // is kept between runs when given (the caches of a panel that starts again: compiled QML,
    // shaders); a fresh one is made and removed otherwise.
    ChildProcess(const QString &program, const QStringList &args, const QString &logRules = QString(),
                 const QProcessEnvironment &extra = QProcessEnvironment(), const QString &home = QString());
    ~ChildProcess();

    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }
    // Milliseconds since the child was started.
    qint64 elapsed() const { return m_clock.elapsed(); }
    const QByteArray &log() const { return m_log; }

    // Reads until a line holding `text` has arrived; the time since the start when it was read, -1
    // when the child ended or `timeoutMs` passed first.
    qint64 waitFor(const QByteArray &text, int timeoutMs);
    // Reads for this long (the child keeps running).
    void readFor(int ms);
    // Waits for the child's own end; false if it had to be stopped.
    bool waitForExit(int timeoutMs);
    // How often `text` occurs in the log from byte `from` on.
    int count(const QByteArray &text, int from = 0) const;
    void stop();

private:
    void collect();

    QTemporaryDir m_home;
    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_log;
    bool m_started = false;
};

// From /proc/<pid>: CPU time (user + system) in milliseconds, resident size and proportional set size
// in KiB (-1 when unreadable).
qint64 cpuMs(qint64 pid);
qint64 residentKb(qint64 pid);
qint64 proportionalKb(qint64 pid);

double median(QVector<double> values);

} // namespace GlentBench
