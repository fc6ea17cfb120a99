#pragma once

// The controller simulator (glent-sim) as a real peer of a test: started on a free loopback port,
// fed scenario lines on its standard input, its printed lines collected.
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

class SimPeer
{
public:
    ~SimPeer() { stop(); }

    // Starts the simulator with the given options and waits for its "listening on" line. Without a
    // "--scenario" option it reads scenario lines from its standard input (send()).
    bool start(const QStringList &arguments = {})
    {
        QStringList args{QStringLiteral("--port"), QStringLiteral("0")};
        if (!arguments.contains(QStringLiteral("--scenario")))
            args << QStringLiteral("--scenario") << QStringLiteral("-");
        args += arguments;
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start(GlentTest::binPath(QStringLiteral("glent-sim")), args);
        if (!m_process.waitForStarted(5000) || !waitFor(QStringLiteral("listening on"), 10000))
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
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    const QStringList &lines()
    {
        readLines();
        return m_lines;
    }

    // How many printed lines start with `prefix`.
    int count(const QString &prefix)
    {
        readLines();
        int n = 0;
        for (const QString &line : qAsConst(m_lines))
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

    // Processes events until a printed line contains `text`.
    bool waitForLine(const QString &text, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            readLines();
            for (const QString &line : qAsConst(m_lines))
                if (line.contains(text))
                    return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(10);
        }
    }

    // A scenario line ("set 5 2 bool true") for a simulator reading its standard input.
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
