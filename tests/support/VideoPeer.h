#pragma once

// Real camera streams for tests, on loopback: GStreamer's RTSP server (tools/video-source) and an
// MJPEG-over-HTTP server (tests/support/mjpeg_server.py). A peer can be killed and started again on
// the same port, or frozen (SIGSTOP) and thawed, as a camera that reboots or stalls.

#include "TestEnv.h"

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <csignal>
#include <signal.h>
#include <sys/types.h>

class VideoPeer
{
public:
    enum Kind { Rtsp, Mjpeg };

    explicit VideoPeer(Kind kind, QStringList extra = {}) : m_kind(kind), m_extra(std::move(extra)) {}
    ~VideoPeer() { kill(); }

    // Starts the server (on the port of the previous run when there was one); true once it listens.
    bool start()
    {
        QStringList args = m_extra;
        args << QStringLiteral("--port") << QString::number(m_port);
        if (m_kind == Rtsp)
            m_process.start(QStringLiteral("/usr/bin/python3"),
                            QStringList{GlentTest::sourcePath("tools/video-source/glent-video-source.py")} +
                                args);
        else
            m_process.start(QStringLiteral("python3"),
                            QStringList{GlentTest::sourcePath("tests/support/mjpeg_server.py")} + args);
        // Waits in the event loop: the viewer under test keeps receiving its signals meanwhile.
        for (int i = 0; i < 600 && !m_process.canReadLine() && m_process.state() != QProcess::NotRunning; ++i)
            QTest::qWait(50);
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.startsWith("ready ")) {
            qWarning() << "video peer did not start:" << line << m_process.readAllStandardError();
            return false;
        }
        m_port = quint16(line.mid(6).toUInt());
        return m_port != 0;
    }

    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        thaw();
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    void freeze() { sendSignal(SIGSTOP); }
    void thaw() { sendSignal(SIGCONT); }

    quint16 port() const { return m_port; }
    QString url(const QString &path = QStringLiteral("cam")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/%3")
            .arg(m_kind == Rtsp ? QStringLiteral("rtsp") : QStringLiteral("http"))
            .arg(m_port)
            .arg(path);
    }

private:
    void sendSignal(int sig)
    {
        if (m_process.processId() > 0)
            ::kill(pid_t(m_process.processId()), sig);
    }

    Kind m_kind;
    QStringList m_extra;
    QProcess m_process;
    quint16 m_port = 0;
};
