// Streams 2,000,000 INT variables from glent-sim (STATE_IND packets of 100) over loopback into a
// VrexManager with registered processors, and measures variables per second and the longest stall
// of the event loop meanwhile. In the same run it times as many ~20-byte QoS 0 messages from
// mosquitto_pub through a private mosquitto broker to mosquitto_sub. The last line is JSON.
#include "Synchronizer/IVariableProcessor.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Synchronizer;

namespace {

// The checksum at the end expects the values of all variables to be 0 up to Variables - 1, each
// once.
constexpr quint64 Variables = 2000000;
constexpr int PerPacket = 100;
constexpr int Channels = 100;
// Channel c of this device is registered under (Device << 8) | c, so Device 1 gives ids 256 to
// 355.
constexpr quint32 Device = 1;

// CPU time of the calling thread: a gap between ticks during which it barely advanced was the
// scheduler's (other processes on the machine), not work on the event loop.
qint64 threadCpuNs()
{
    // CLOCK_THREAD_CPUTIME_ID counts only time this thread ran, in nanoseconds once seconds and
    // nanoseconds are combined.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void note(const QString &text)
{
    // The explicit flush keeps lines in order with glent-sim's output even when stdout is a pipe
    // and fully buffered.
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// One counter per channel; it counts and sums the INT values it gets and starts `first` at its
// first variable, from which the throughput time is measured for channel 0.
class Counter final : public IVariableProcessor
{
public:
    void ProcessVariable(const Variable &variable) override
    {
        if (count == 0)
            first.start();
        ++count;
        sum += variable.getVal().GetInt();
    }
    quint64 count = 0;
    quint64 sum = 0;
    QElapsedTimer first;
};

// Processes events until `done` holds or `ms` pass; false on time-out.
template <typename F> bool runUntil(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // Unlike the waits in the other benches this does not ask to block for more events, so the
        // loop keeps polling `done` every pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Listening on port 0 makes the system pick a free loopback port; the probe server closes when it
// goes out of scope, leaving the port for the broker.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// longestStallMs is the largest wall-clock gap between two probe runs and longestBusyMs the
// largest CPU advance of the thread between two runs, each a maximum of its own.
struct LinkFigures
{
    bool ok = false;
    double variablesPerSecond = 0;
    double seconds = 0;
    double longestStallMs = 0;
    double longestBusyMs = 0;
};

LinkFigures benchLink(const QString &simPath, const QDir &work)
{
    LinkFigures f;
    QFile scenario(work.filePath(QStringLiteral("burst.txt")));
    scenario.open(QIODevice::WriteOnly);
    // With the constants above this writes the line "burst 2000000 100 1 0 100".
    scenario.write(QStringLiteral("burst %1 %2 %3 0 %4\n")
                       .arg(Variables)
                       .arg(PerPacket)
                       .arg(Device)
                       .arg(Channels)
                       .toUtf8());
    scenario.close();

    QProcess sim;
    sim.start(simPath, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"),
                        scenario.fileName()});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        note(QStringLiteral("glent-sim did not start: ") + sim.errorString());
        return f;
    }
    const QString ready = QString::fromUtf8(sim.readLine()).trimmed();
    const quint16 port =
        quint16(ready.section(QLatin1Char(':'), -1).section(QLatin1Char(' '), 0, 0).toUInt());
    note(QStringLiteral("glent-sim: ") + ready);

    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), port);
    // Each counter must outlive the manager's use of it; all of them live until the end of
    // benchLink, after manager.stop().
    Counter counters[Channels];
    for (int c = 0; c < Channels; ++c)
        manager.RegisterEngObject(Device << 8 | quint32(c), &counters[c]);

    // Responsiveness probe: a queued call that re-queues itself runs once per turn of the event
    // loop; the longest gap between two runs is the longest the loop was held.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, worst = 0, lastCpu = threadCpuNs(), worstCpu = 0;
    bool probing = true;
    // Gaps are recorded only once channel 0 has received a variable, so waiting for the link to
    // connect does not count as a stall; while probing is true the lambda re-queues itself with a
    // zero-time single shot tied to the manager.
    std::function<void()> probe = [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (counters[0].count > 0) {
            worst = qMax(worst, now - lastTick);
            worstCpu = qMax(worstCpu, cpu - lastCpu);
        }
        lastTick = now;
        lastCpu = cpu;
        if (probing)
            QTimer::singleShot(0, &manager, probe);
    };
    // The first direct call starts the chain of queued calls.
    probe();

    auto total = [&] {
        quint64 n = 0;
        for (const Counter &c : counters)
            n += c.count;
        return n;
    };
    // Runs until all 2,000,000 variables have been counted over all channels, or 120 s.
    const bool done = runUntil([&] { return total() >= Variables; }, 120000);
    // Time from channel 0's first variable to the moment the last one was counted.
    const double seconds = counters[0].first.nsecsElapsed() / 1e9;
    // Stops the chain; a call already queued still runs once more but queues no further one.
    probing = false;
    quint64 sum = 0;
    for (const Counter &c : counters)
        sum += c.sum;
    manager.stop();
    sim.kill();
    sim.waitForFinished(3000);
    // The sum of 0 .. N-1 is N(N-1)/2, for N = 2,000,000 that is 1,999,999,000,000, well within
    // quint64; a lost, duplicated or wrong value changes it.
    if (!done || sum != Variables * (Variables - 1) / 2) {
        note(QStringLiteral("link: received %1 of %2 variables (checksum %3)")
                 .arg(total())
                 .arg(Variables)
                 .arg(sum));
        return f;
    }
    f.ok = true;
    f.seconds = seconds;
    // E.g. 2,000,000 variables in 0.5 s gives 4,000,000 variables/s.
    f.variablesPerSecond = Variables / seconds;
    f.longestStallMs = worst / 1e6;
    f.longestBusyMs = worstCpu / 1e6;
    note(QStringLiteral("link: %1 variables in %2 s = %3 variables/s, longest event-loop stall %4 ms (of "
                        "which the thread ran %5 ms)")
             .arg(Variables)
             .arg(seconds, 0, 'f', 3)
             .arg(f.variablesPerSecond, 0, 'f', 0)
             .arg(f.longestStallMs, 0, 'f', 2)
             .arg(f.longestBusyMs, 0, 'f', 2));
    return f;
}

struct MqttFigures
{
    bool ok = false;
    double messagesPerSecond = 0;
    quint64 received = 0;
};

MqttFigures benchMosquitto(const QDir &work)
{
    MqttFigures f;
    // With paths given findExecutable searches only those directories, not PATH, so the broker
    // must be in /usr/sbin or /usr/bin.
    const QString broker = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    const QString pub = QStandardPaths::findExecutable(QStringLiteral("mosquitto_pub"));
    const QString sub = QStandardPaths::findExecutable(QStringLiteral("mosquitto_sub"));
    if (broker.isEmpty() || pub.isEmpty() || sub.isEmpty()) {
        note(QStringLiteral("mosquitto: not installed (mosquitto, mosquitto-clients)"));
        return f;
    }
    const quint16 port = freePort();
    QFile conf(work.filePath(QStringLiteral("mosquitto.conf")));
    conf.open(QIODevice::WriteOnly);
    // The private broker listens only on loopback on the free port, takes anonymous clients and
    // keeps nothing on disk.
    conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n")
                   .arg(port)
                   .toUtf8());
    conf.close();
    QFile lines(work.filePath(QStringLiteral("messages.txt")));
    lines.open(QIODevice::WriteOnly);
    {
        QByteArray block;
        // Each line is 19 bytes, e.g. i = 5 gives "var 005 0000000005\n": the channel padded to 3
        // digits and the index to 10.
        block.reserve(int(Variables) * 21);
        for (quint64 i = 0; i < Variables; ++i)
            block.append(QStringLiteral("var %1 %2\n")
                             .arg(i % Channels, 3, 10, QLatin1Char('0'))
                             .arg(i, 10, 10, QLatin1Char('0'))
                             .toLatin1());
        lines.write(block);
    }
    lines.close();

    QProcess mosq;
    mosq.start(broker, {QStringLiteral("-c"), conf.fileName()});
    if (!mosq.waitForStarted(5000))
        return f;
    QTcpSocket probe;
    // Keeps trying to connect until a TCP connection succeeds, retrying only when the socket is
    // back in the unconnected state, for up to 5 s.
    if (!runUntil(
            [&] {
                if (probe.state() == QAbstractSocket::ConnectedState)
                    return true;
                if (probe.state() == QAbstractSocket::UnconnectedState)
                    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
                return false;
            },
            5000)) {
        note(QStringLiteral("mosquitto: broker did not come up"));
        mosq.kill();
        return f;
    }
    // The probe connection is only to learn that the broker accepts clients; it is dropped at
    // once.
    probe.abort();

    QProcess subscriber;
    // -C makes mosquitto_sub exit after that many messages, so its finishing marks the end of the
    // timing; each message goes to received.txt as one line.
    subscriber.setStandardOutputFile(work.filePath(QStringLiteral("received.txt")));
    subscriber.start(sub, {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                           QString::number(port), QStringLiteral("-t"), QStringLiteral("bench"),
                           QStringLiteral("-q"), QStringLiteral("0"), QStringLiteral("-C"),
                           QString::number(Variables)});
    subscriber.waitForStarted(5000);
    QThread::msleep(500); // let it subscribe
    QProcess publisher;
    // -l publishes each line read from standard input as its own message, so the file gives
    // 2,000,000 messages.
    publisher.setStandardInputFile(lines.fileName());
    // The clock starts before the publisher starts, so its start-up is in the measured time.
    QElapsedTimer t;
    t.start();
    publisher.start(pub, {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                          QString::number(port), QStringLiteral("-t"), QStringLiteral("bench"),
                          QStringLiteral("-q"), QStringLiteral("0"), QStringLiteral("-l")});
    const bool finished = subscriber.waitForFinished(120000);
    const double seconds = t.nsecsElapsed() / 1e9;
    publisher.waitForFinished(10000);
    if (!finished)
        subscriber.kill();
    mosq.kill();
    mosq.waitForFinished(3000);
    QFile received(work.filePath(QStringLiteral("received.txt")));
    received.open(QIODevice::ReadOnly);
    // One newline per received message.
    f.received = quint64(received.readAll().count('\n'));
    f.ok = finished && f.received == Variables;
    f.messagesPerSecond = f.received / seconds;
    note(QStringLiteral("mosquitto: %1 of %2 messages in %3 s = %4 messages/s")
             .arg(f.received)
             .arg(Variables)
             .arg(seconds, 0, 'f', 3)
             .arg(f.messagesPerSecond, 0, 'f', 0));
    return f;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // leave the user's settings and cache alone
    System::CoreOptions options;
    options.setLoopback(false);

    QTemporaryDir work;
    const QString simPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("glent-sim"));
    const LinkFigures link = benchLink(simPath, QDir(work.path()));
    // Setting GLENT_BENCH_NO_MQTT skips the broker; mosquitto_ok is then false and the ratio 0.
    const MqttFigures mqtt =
        qEnvironmentVariableIsSet("GLENT_BENCH_NO_MQTT") ? MqttFigures() : benchMosquitto(QDir(work.path()));

    // E.g. 3,000,000 variables/s against 200,000 messages/s gives 15.
    const double ratio =
        mqtt.ok && mqtt.messagesPerSecond > 0 ? link.variablesPerSecond / mqtt.messagesPerSecond : 0;
    // goal_met needs at least 2,000,000 variables/s, ten times mosquitto's rate and no stall over
    // 20 ms; without a mosquitto figure the ratio is 0, so it cannot be met.
    QJsonObject json{{QStringLiteral("bench"), QStringLiteral("link")},
                     {QStringLiteral("variables"), double(Variables)},
                     {QStringLiteral("variables_per_packet"), PerPacket},
                     {QStringLiteral("link_ok"), link.ok},
                     {QStringLiteral("variables_per_s"), qRound64(link.variablesPerSecond)},
                     {QStringLiteral("longest_stall_ms"), qRound(link.longestStallMs * 100) / 100.0},
                     {QStringLiteral("longest_stall_cpu_ms"), qRound(link.longestBusyMs * 100) / 100.0},
                     {QStringLiteral("load_average_1min"), loadAverage()},
                     {QStringLiteral("mosquitto_ok"), mqtt.ok},
                     {QStringLiteral("mosquitto_msgs_per_s"), qRound64(mqtt.messagesPerSecond)},
                     {QStringLiteral("ratio_vs_mosquitto"), qRound(ratio * 100) / 100.0},
                     {QStringLiteral("goal_met"),
                      link.ok && link.variablesPerSecond >= 2e6 && ratio >= 10 && link.longestStallMs <= 20}};
    note(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    // The exit code depends only on the link; a missing or failing mosquitto still exits with 0.
    return link.ok ? 0 : 1;
}
