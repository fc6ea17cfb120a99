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
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_errors += QString::fromUtf8(m_process.readAllStandardError()); });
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

    // The printed lines that start with `prefix`, and how many there are.
    QStringList linesStarting(const QString &prefix)
    {
        readLines();
        QStringList out;
        for (const QString &line : qAsConst(m_lines)) {
            if (line.startsWith(prefix))
                out.append(line);
        }
        return out;
    }
    int count(const QString &prefix) { return linesStarting(prefix).size(); }

    // Processes events until a line starting with `prefix` has been printed `times` times; on
    // time-out says what it waited for and what came.
    bool waitFor(const QString &prefix, int ms, int times = 1)
    {
        QDeadlineTimer deadline(ms);
        while (count(prefix) < times) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                if (count(prefix) >= times)
                    return true;
                qWarning().noquote() << "waited" << ms << "ms for" << times << "line(s) starting with"
                                     << prefix << "; got:" << m_lines << m_errors;
                return false;
            }
            QTest::qWait(5);
        }
        return true;
    }

    // Processes events until the simulator's standard error holds `text`.
    bool waitForError(const QString &text, int ms = 15000)
    {
        QDeadlineTimer deadline(ms);
        while (!m_errors.contains(text)) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "waited" << ms << "ms for complaint" << text << "; got:" << m_errors;
                return false;
            }
            QTest::qWait(10);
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

    // Everything the simulator wrote to its standard error so far.
    const QString &errors()
    {
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return m_errors;
    }

private:
    void readLines()
    {
        while (m_process.canReadLine())
            m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
    }

    QProcess m_process;
    QStringList m_lines;
    QString m_errors;
    quint16 m_port = 0;
};
