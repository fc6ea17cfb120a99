#pragma once

// The controller simulator as a real peer of a test: started on a free loopback port, fed scenario
// lines on its standard input, its printed events collected.

#include "TestEnv.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

class SimPeer
{
public:
    ~SimPeer() { stop(); }

    // Starts glent-sim with the extra arguments; true once it listens (port()).
    bool start(const QStringList &extra = {})
    {
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"),
                         QStringLiteral("-")};
        args += extra;
        m_process.setProgram(GlentTest::binPath(QStringLiteral("glent-sim")));
        m_process.setArguments(args);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        const QRegularExpression listening(QStringLiteral("listening on [^:]+:(\\d+)"));
        for (int i = 0; i < 100 && m_port == 0; ++i) {
            collect();
            for (const QString &line : qAsConst(m_lines)) {
                const auto match = listening.match(line);
                if (match.hasMatch())
                    m_port = quint16(match.captured(1).toUInt());
            }
            if (m_port == 0)
                m_process.waitForReadyRead(100);
        }
        return m_port != 0;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    quint16 port() const { return m_port; }

    // One scenario line ("set 5 2 true").
    void send(const QString &line) { m_process.write((line + QLatin1Char('\n')).toUtf8()); }

    // Waits (spinning the event loop) until a printed line contains the text.
    bool waitForLine(const QString &text, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            collect();
            for (const QString &line : qAsConst(m_lines))
                if (line.contains(text))
                    return true;
            QTest::qWait(20);
        }
        return false;
    }

    QStringList lines()
    {
        collect();
        return m_lines;
    }

private:
    void collect()
    {
        m_buffer += m_process.readAll();
        int nl;
        while ((nl = m_buffer.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_buffer.left(nl)).trimmed();
            m_buffer.remove(0, nl + 1);
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
    quint16 m_port = 0;
};
