#pragma once

// A glent-sim process on a free loopback port, for the link tests and benchmarks.
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

class SimPeer
{
public:
    ~SimPeer() { stop(); }

    // Starts the simulator with the given options and waits for its "listening on" line.
    bool start(const QStringList &arguments)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start(GlentTest::binPath(QStringLiteral("glent-sim")),
                        QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        if (!waitFor(QStringLiteral("listening on"), 5000))
            return false;
        const QRegularExpression re(QStringLiteral("listening on [0-9.]+:(\\d+)"));
        for (const QString &line : qAsConst(m_lines)) {
            const auto m = re.match(line);
            if (m.hasMatch())
                m_port = quint16(m.captured(1).toUInt());
        }
        return m_port != 0;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    quint16 port() const { return m_port; }
    const QStringList &lines() const { return m_lines; }
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &line : m_lines)
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // Processes events until a line starting with `prefix` has been printed `times` times.
    bool waitFor(const QString &prefix, int ms, int times = 1)
    {
        QDeadlineTimer deadline(ms);
        while (count(prefix) < times) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return count(prefix) >= times;
            QTest::qWait(5);
        }
        return true;
    }

    // A scenario line for a simulator started with "--scenario -".
    void send(const QString &line) { m_process.write((line + QLatin1Char('\n')).toUtf8()); }

    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    void readLines()
    {
        while (m_process.canReadLine())
            m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
    }

    QProcess m_process;
    QStringList m_lines;
    quint16 m_port = 0;
};
