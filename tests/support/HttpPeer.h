#pragma once

// Real HTTP peers for tests: Python's http.server serving a folder, or a server that accepts
// connections and never answers (a stalled store). Both on loopback, stopped with the object.

#include "TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>

class HttpPeer
{
public:
    ~HttpPeer() { stop(); }

    // Serves `directory`; true once the port accepts connections.
    bool serve(const QString &directory)
    {
        m_port = GlentTest::freePort();
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                         QStringLiteral("127.0.0.1"), QString::number(m_port), QStringLiteral("--directory"),
                         directory});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (probe.waitForConnected(200))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Accepts and holds every connection without a byte of answer; true once listening.
    bool stall()
    {
        const char *script = "import socket\n"
                             "s=socket.socket(); s.bind(('127.0.0.1',0)); s.listen(16)\n"
                             "print(s.getsockname()[1], flush=True)\n"
                             "held=[]\n"
                             "while True:\n"
                             "    c,_=s.accept(); held.append(c)\n";
        m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
        if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
            return false;
        m_port = quint16(m_process.readLine().trimmed().toUInt());
        return m_port != 0;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }

    // Request lines the server logged so far ("GET /storage/x.vrp HTTP/1.1").
    QStringList requests()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        QStringList out;
        for (const QString &line : m_log.split(QLatin1Char('\n'))) {
            const int at = line.indexOf(QLatin1String("\"GET "));
            if (at >= 0)
                out << line.mid(at + 1, line.indexOf(QLatin1Char('"'), at + 1) - at - 1);
        }
        return out;
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    QString m_log;
    quint16 m_port = 0;
};
