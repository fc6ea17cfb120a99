#pragma once

// Real HTTP peers for tests: Python's http.server serving a folder, the same with requests answered
// late (or never), or a server that accepts connections and never answers (a stalled store). All
// on loopback, stopped with the object.

#include "TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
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

    // Serves `directory` like serve(), but holds the requests a test asks to be late:
    //   /.../late-404-*  answered "404" after `delaySeconds`,
    //   /.../late-ok-*   answered with the file after `delaySeconds`,
    //   /.../huge        announces more than `hugeSize` bytes, sends a few and holds.
    // A held request logs "HELD <path>" when it arrives, then "CLOSED <path>" if the client hangs up
    // first or "LATE <path>" when the late answer goes out.
    bool serveWithLateReplies(const QString &directory, int delaySeconds, qint64 hugeSize = 0)
    {
        const char *script =
            "import http.server, functools, select, socket, sys, time\n"
            "directory, delay, huge = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])\n"
            "def say(text):\n"
            "    sys.stderr.write(text + '\\n'); sys.stderr.flush()\n"
            "class Handler(http.server.SimpleHTTPRequestHandler):\n"
            "    def hold(self, seconds):\n"
            "        say('HELD ' + self.path)\n"
            "        end = time.time() + seconds\n"
            "        while time.time() < end:\n"
            "            if select.select([self.connection], [], [], 0.05)[0]:\n"
            "                try: gone = not self.connection.recv(1, socket.MSG_PEEK)\n"
            "                except OSError: gone = True\n"
            "                if gone:\n"
            "                    say('CLOSED ' + self.path); return False\n"
            "        say('LATE ' + self.path); return True\n"
            "    def do_GET(self):\n"
            "        if '/huge' in self.path:\n"
            "            self.send_response(200)\n"
            "            self.send_header('Content-Length', str(huge))\n"
            "            self.end_headers(); self.wfile.write(b'x' * 16); self.wfile.flush()\n"
            "            self.hold(3600); self.close_connection = True; return\n"
            "        if '/late-' in self.path and not self.hold(delay):\n"
            "            self.close_connection = True; return\n"
            "        if '/late-404' in self.path:\n"
            "            self.send_error(404, 'File not found'); return\n"
            "        super().do_GET()\n"
            "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),\n"
            "    functools.partial(Handler, directory=directory))\n"
            "print(server.server_address[1], flush=True)\n"
            "server.serve_forever()\n";
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"), QString::fromLatin1(script), directory,
                         QString::number(delaySeconds), QString::number(hugeSize)});
        if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
            return false;
        m_port = quint16(m_process.readLine().trimmed().toUInt());
        return m_port != 0;
    }

    // Waits for a line of the server's log that matches `pattern`; returns the first match, or an
    // empty text (with a warning naming the pattern) when none came within `timeoutMs`.
    QString waitForLine(const QRegularExpression &pattern, int timeoutMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            m_log += QString::fromUtf8(m_process.readAllStandardError());
            for (const QString &line : m_log.split(QLatin1Char('\n'))) {
                if (pattern.match(line).hasMatch())
                    return line;
            }
            if (timer.elapsed() > timeoutMs) {
                qWarning("HttpPeer: no log line matching %s within %d ms", qPrintable(pattern.pattern()),
                         timeoutMs);
                return QString();
            }
            QTest::qWait(20);
        }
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
