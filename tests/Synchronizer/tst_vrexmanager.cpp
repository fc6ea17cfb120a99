// The link manager over real TCP on loopback, against glent-sim or a raw socket peer.
#include "SimPeer.h"
#include "Synchronizer/LinkLog.h"
#include "Synchronizer/VrexManager.h"
#include "Synchronizer/WireFormat.h"
#include "System/CoreOptions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace Vrel::Glent::Synchronizer;
using Vrel::Glent::System::CoreOptions;

namespace {

class Recorder final : public IVariableProcessor
{
public:
    void ProcessVariable(const Variable &variable) override
    {
        got.append(variable);
        when.append(clock.elapsed());
    }
    QVector<Variable> got;
    QVector<qint64> when;
    QElapsedTimer clock;
};

constexpr quint32 id(quint32 device, quint32 channel)
{
    return device << 8 | channel;
}

// Counts the link's log lines that start with a text while it is alive. Counted debug lines are
// swallowed (a test may park thousands of identifiers); everything else goes on to Qt Test.
class LinkLogCounter
{
public:
    LinkLogCounter()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LinkLogCounter::handle);
    }
    ~LinkLogCounter()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    int count(QtMsgType type, const QString &prefix) const
    {
        int n = 0;
        for (const auto &line : m_lines)
            n += line.first == type && line.second.startsWith(prefix) ? 1 : 0;
        return n;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        LinkLogCounter *self = s_current;
        const bool link = context.category && qstrcmp(context.category, "glent.link") == 0;
        if (self && link)
            self->m_lines.append({type, text});
        if (self && link && type == QtDebugMsg && text.contains(QLatin1String("not registered")))
            return;
        if (self && self->m_previous)
            self->m_previous(type, context, text);
    }

    static inline LinkLogCounter *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QVector<QPair<QtMsgType, QString>> m_lines;
};

// A receiver that takes a little time per variable, as an object updating its state and its
// listeners does, and logs which receiver got what.
class SharedLog final : public IVariableProcessor
{
public:
    SharedLog(QStringList &log, const QString &name) : m_log(log), m_name(name) {}
    void ProcessVariable(const Variable &variable) override
    {
        QElapsedTimer spin;
        spin.start();
        while (spin.nsecsElapsed() < 1000) {
        }
        m_log.append(
            QStringLiteral("%1 %2 %3").arg(m_name).arg(variable.getId()).arg(variable.getVal().GetInt()));
    }

private:
    QStringList &m_log;
    QString m_name;
};

QString firmwaresDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("firmwares"));
}

QString ints(const QVector<Variable> &variables)
{
    QStringList out;
    for (const Variable &v : variables)
        out << QStringLiteral("%1:%2=%3").arg(v.getId() >> 8).arg(v.getId() & 0xFF).arg(v.getVal().GetInt());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestVrexManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void initPacket_data();
    void initPacket();
    void initWithPassword();
    void projectAnnouncedOncePerContent();
    void segmentation_data();
    void segmentation();
    void typedValuesArrive();
    void packetsBeforeCloseDelivered();
    void parkedVariableDeliveredOnce();
    void commandsAndNotConnected();
    void reconnectsWhileRunningNotAfterStop();
    void loopbackNeverConnects();
    void stalls_data();
    void stalls();
    void peerStopsMidPacket();
    void version2();
    void unregisterTakesBackIdentifiers();
    void parkedKeepsLatestValue();
    void parkedIdentifiersCapped();
    void bigPacketDeliveredInSlices();

private:
    std::unique_ptr<CoreOptions> m_options;
};

void TestVrexManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_options = std::make_unique<CoreOptions>();
    // As shipped the link writes no debug lines, only warnings and critical ones; the tests check
    // its debug texts, so they switch them on.
    QVERIFY(!lcLink().isDebugEnabled());
    QVERIFY(lcLink().isWarningEnabled() && lcLink().isCriticalEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("glent.link.debug=true"));
}

void TestVrexManager::init()
{
    m_options->setLoopback(false);
    QDir(firmwaresDir()).removeRecursively();
}

void TestVrexManager::initPacket_data()
{
    QTest::addColumn<QStringList>("cacheFiles"); // "-" : no folder at all
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("folderEmptied");
    const QByteArray plain = QByteArray::fromHex("56525833 00000000 01000000 00000000 01000000");
    QTest::newRow("no cache folder") << QStringList{QStringLiteral("-")} << plain << false;
    QTest::newRow("empty folder") << QStringList{} << plain << false;
    QTest::newRow("one numeric file")
        << QStringList{QStringLiteral("1234")}
        << QByteArray::fromHex("56525833 00000000 01000000 01000000 01000000 D2040000") << false;
    QTest::newRow("one file, not a number") << QStringList{QStringLiteral("abc")} << plain << false;
    QTest::newRow("two files are removed")
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << plain << true;
}

// INIT as the controller sees it: 20 bytes, or 24 with the cached project hash.
void TestVrexManager::initPacket()
{
    QFETCH(QStringList, cacheFiles);
    QFETCH(QByteArray, expected);
    QFETCH(bool, folderEmptied);
    if (cacheFiles != QStringList{QStringLiteral("-")}) {
        QVERIFY(QDir().mkpath(firmwaresDir()));
        for (const QString &name : cacheFiles) {
            QFile f(QDir(firmwaresDir()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), server.serverPort());
    QVERIFY(server.waitForNewConnection(5000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QTRY_VERIFY(peer->bytesAvailable() >= expected.size());
    QTest::qWait(50);
    QCOMPARE(peer->readAll().toHex(' '), expected.toHex(' '));
    QCOMPARE(manager.connectionState(), 1);
    QCOMPARE(manager.packetCounter(), 1u);
    QVERIFY(QDir(firmwaresDir()).exists());
    if (folderEmptied)
        QVERIFY(QDir(firmwaresDir()).entryList(QDir::Files).isEmpty());
}

// INIT with a password: the count is the number of bytes sent, so a non-ASCII password arrives whole.
void TestVrexManager::initWithPassword()
{
    struct Link : VrexManager
    {
        Link() : VrexManager(3, nullptr, 2000, false) {}
        using VrexManager::SendInit;
    };
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Link manager;
    manager.start(QStringLiteral("127.0.0.1"), server.serverPort());
    QVERIFY(server.waitForNewConnection(5000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QTRY_COMPARE(peer->bytesAvailable(), qint64(20));
    peer->readAll();
    const QString password = QString::fromUtf8("p\xc3\xa4ss");
    const QByteArray encoded = password.toLocal8Bit();
    manager.SendInit(1, true, 42, password);
    QByteArray expected = QByteArray::fromHex("56525833 01000000 01000000 03000000 01000000 2A000000");
    Wire::putU32(expected, quint32(encoded.size()));
    expected.append(encoded);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(expected.size()));
    QCOMPARE(peer->readAll().toHex(' '), expected.toHex(' '));
}

// The project is announced on the first INIT_ACK after start, again only when its bytes change.
void TestVrexManager::projectAnnouncedOncePerContent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.vrp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("first project bytes");
    file.close();

    SimPeer sim;
    QVERIFY(
        sim.start({QStringLiteral("--project"), path, QStringLiteral("--drop-after"), QStringLiteral("1")}));
    VrexManager manager(3, nullptr, 100, false);
    QSignalSpy loaded(&manager, &VrexManager::projectLoaded);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), 5000, 3));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toByteArray(), QByteArray("first project bytes"));

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("second project");
    file.close();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 5000);
    QCOMPARE(loaded.last().first().toByteArray(), QByteArray("second project"));
    QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), 5000,
                        sim.count(QStringLiteral("client disconnected")) + 2));
    QCOMPARE(loaded.count(), 2);

    // A fresh start forgets the hash: the same bytes are announced again.
    manager.stop();
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 3, 5000);
}

void TestVrexManager::segmentation_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("one segment per packet") << QStringList{};
    QTest::newRow("single bytes") << QStringList{QStringLiteral("--split"), QStringLiteral("bytes"),
                                                 QStringLiteral("--split-delay"), QStringLiteral("1")};
    QTest::newRow("random segments") << QStringList{QStringLiteral("--split"), QStringLiteral("random:9"),
                                                    QStringLiteral("--split-delay"), QStringLiteral("1")};
    // Two packets in one segment and nothing after them: both must be read at once.
    QTest::newRow("two packets coalesced") << QStringList{QStringLiteral("--coalesce"), QStringLiteral("2")};
    QTest::newRow("everything coalesced") << QStringList{QStringLiteral("--coalesce"), QStringLiteral("50")};
}

void TestVrexManager::segmentation()
{
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.txt"));
    QFile f(scenario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("set 12 3 int 2150\n"
            "set 12 4 int 7\n"
            "packet\n  set 13 0 int 1\n  set 13 1 int 2\n  set 13 2 int 3\nend\n"
            "burst 30 7 14 0 3\n");
    f.close();
    SimPeer sim;
    QVERIFY(sim.start(options + QStringList{QStringLiteral("--scenario"), scenario}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder rec;
    for (quint32 i : {id(12, 3), id(12, 4), id(13, 0), id(13, 1), id(13, 2), id(14, 0), id(14, 1), id(14, 2)})
        manager.RegisterEngObject(i, &rec);
    QTRY_COMPARE_WITH_TIMEOUT(rec.got.size(), 35, 10000);
    QString expected = QStringLiteral("12:3=2150 12:4=7 13:0=1 13:1=2 13:2=3");
    for (int i = 0; i < 30; ++i)
        expected += QStringLiteral(" 14:%1=%2").arg(i % 3).arg(i);
    QCOMPARE(ints(rec.got), expected);
    QVERIFY(!manager.isStalled());
    QTest::qWait(100);
    QCOMPARE(rec.got.size(), 35);
}

// Every value type and the valid bit arrive as sent.
void TestVrexManager::typedValuesArrive()
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.txt"));
    QFile f(scenario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("packet\n"
            " set 1 0 bool true\n"
            " set 1 1 double -2.25\n"
            " set 1 2 string \"caf\xc3\xa9 \\\"x\\\"\"\n"
            " set 1 3 color 100 50 0\n"
            " set 1 4 datetime 2024-05-17T13:45:59.250\n"
            " set 1 5 blob 00ff10\n"
            " set 1 6 struct { int 1, struct { string a } }\n"
            " invalid 1 7\n"
            " set 1 8 celsius 21.5\n"
            " set 1 9 null\n"
            "end\n");
    f.close();
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), scenario}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder rec;
    for (quint32 c = 0; c < 10; ++c)
        manager.RegisterEngObject(id(1, c), &rec);
    QTRY_COMPARE_WITH_TIMEOUT(rec.got.size(), 10, 5000);
    QCOMPARE(rec.got[0].getVal().GetBool(), true);
    QCOMPARE(rec.got[1].getVal().GetDouble(), -2.25);
    QCOMPARE(rec.got[2].getVal().GetString(), QString::fromUtf8("caf\xc3\xa9 \"x\""));
    QCOMPARE(rec.got[3].getVal().getColor(), QColor(255, 127, 0));
    QCOMPARE(rec.got[4].getVal().GetDateTime(), QDateTime(QDate(2024, 5, 17), QTime(13, 45, 59, 250)));
    QCOMPARE(rec.got[5].getVal().GetBlob(), QByteArray::fromHex("00ff10"));
    const Value::List list = rec.got[6].getVal().GetStruct();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[1].GetStruct().first().GetString(), QStringLiteral("a"));
    QVERIFY(!rec.got[7].isValid());
    QVERIFY(rec.got[7].getVal().typeIs(Value::NULLT));
    QCOMPARE(rec.got[8].getVal().GetInt(), 29465u);
    QVERIFY(rec.got[9].isValid() && rec.got[9].getVal().typeIs(Value::NULLT));
}

// Packets written just before the peer closes (here in the same segment as the close) are all
// delivered, then the drop is noticed.
void TestVrexManager::packetsBeforeCloseDelivered()
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.txt"));
    QFile f(scenario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("set 8 0 int 1\nset 8 0 int 2\nset 8 0 int 3\nset 8 0 int 4\n");
    f.close();
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), scenario, QStringLiteral("--coalesce"),
                       QStringLiteral("4"), QStringLiteral("--drop-after"), QStringLiteral("4")}));
    VrexManager manager(3, nullptr, 60000, false);
    QSignalSpy changes(&manager, &VrexManager::connectionChanged);
    Recorder rec;
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    manager.RegisterEngObject(id(8, 0), &rec);
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(ints(rec.got), QStringLiteral("8:0=1 8:0=2 8:0=3"));
    QVERIFY(!changes.last().first().toBool());
}

// A variable that arrives before its receiver is kept and handed over within 500 ms of the
// registration, exactly once.
void TestVrexManager::parkedVariableDeliveredOnce()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    QVERIFY(sim.waitFor(QStringLiteral("INIT_ACK"), 5000));
    QTRY_VERIFY(manager.Connected());
    QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 77 5 not registered ");
    sim.send(QStringLiteral("set 77 5 int 99"));
    QTest::qWait(700); // parked through at least one retry round
    Recorder rec;
    rec.clock.start();
    manager.RegisterEngObject(id(77, 5), &rec);
    QTRY_COMPARE_WITH_TIMEOUT(rec.got.size(), 1, 1000);
    // 500 ms plus scheduling slack on a busy machine.
    QVERIFY2(rec.when.first() <= 650, qPrintable(QString::number(rec.when.first())));
    QCOMPARE(rec.got.first().getVal().GetInt(), 99u);
    QTest::qWait(1100);
    QCOMPARE(rec.got.size(), 1);

    // A second registration keeps the first receiver.
    Recorder other;
    QTest::ignoreMessage(
        QtDebugMsg,
        QString(QStringLiteral("Vrex3Manager::RegisterEngObject: variable  %1  already registered")
                    .arg(id(77, 5)))
            .toUtf8()
            .constData());
    manager.RegisterEngObject(id(77, 5), &other);
    sim.send(QStringLiteral("set 77 5 int 100"));
    QTRY_COMPARE(rec.got.size(), 2);
    QVERIFY(other.got.isEmpty());
}

void TestVrexManager::commandsAndNotConnected()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--echo")}));
    VrexManager manager(3, nullptr, 2000, false);
    Value on;
    on.SetBool(true);
    QTest::ignoreMessage(QtDebugMsg, "Vrex not connected");
    manager.SendVariable(Variable(id(12, 3), on));
    QCOMPARE(manager.packetCounter(), 0u);

    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder rec;
    manager.RegisterEngObject(id(12, 3), &rec);
    manager.RegisterEngObject(id(40, 1), &rec);
    QTRY_VERIFY(manager.Connected());
    Value level;
    level.SetInt(75);
    QTest::ignoreMessage(QtDebugMsg, "PACKET_COMMAND_ACK");
    QTest::ignoreMessage(QtDebugMsg, "PACKET_COMMAND_ACK");
    manager.SendVariable(Variable(id(12, 3), on));
    manager.SendVariable(Variable(id(40, 1), level));
    QVERIFY(sim.waitFor(QStringLiteral("COMMAND"), 5000, 2));
    QCOMPARE(sim.lines().filter(QStringLiteral("COMMAND")),
             (QStringList{QStringLiteral("COMMAND 12 3 true"), QStringLiteral("COMMAND 40 1 75")}));
    QCOMPARE(manager.packetCounter(), 3u); // INIT and two COMMANDs
    // The simulator confirms each command on its identifier (--echo).
    QTRY_COMPARE(rec.got.size(), 2);
    QCOMPARE(rec.got[0].getVal().GetBool(), true);
    QCOMPARE(rec.got[1].getVal().GetInt(), 75u);
    QVERIFY(!manager.isStalled());
    // While the sim is gone, sending is refused, not queued.
    sim.stop();
    QTRY_VERIFY(!manager.Connected());
    QTest::ignoreMessage(QtDebugMsg, "Vrex not connected");
    manager.SendVariable(Variable(id(12, 3), on));
}

// Retries every reconnectInterval while running; stop() ends them, a pending retry included.
void TestVrexManager::reconnectsWhileRunningNotAfterStop()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QVector<qint64> accepted;
    QElapsedTimer clock;
    clock.start();
    connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            accepted.append(clock.elapsed());
            s->abort();
            s->deleteLater();
        }
    });
    VrexManager manager(3, nullptr, 2000, false);
    QSignalSpy changes(&manager, &VrexManager::connectionChanged);
    manager.start(QStringLiteral("127.0.0.1"), server.serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 3, 7000);
    for (int i = 1; i < 3; ++i) {
        const qint64 gap = accepted[i] - accepted[i - 1];
        QVERIFY2(gap >= 1900 && gap <= 3000, qPrintable(QString::number(gap)));
    }
    QTRY_VERIFY(changes.count() >= 6 &&
                !changes.last().first().toBool()); // dropped again: a retry is pending
    manager.stop();
    QTest::qWait(2600);
    QCOMPARE(accepted.size(), 3);
}

void TestVrexManager::loopbackNeverConnects()
{
    m_options->setLoopback(true);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    VrexManager manager(3, nullptr, 100, false);
    QTest::ignoreMessage(QtDebugMsg, "Vrex disable in loopback mode");
    manager.start(QStringLiteral("127.0.0.1"), server.serverPort());
    QVERIFY(!server.waitForNewConnection(500));
    QCOMPARE(manager.connectionState(), 0);
    QCOMPARE(manager.packetCounter(), 0u);
    // A link that ignores loopback mode connects anyway.
    VrexManager companion(0, nullptr, 100, true);
    companion.start(QStringLiteral("127.0.0.1"), server.serverPort());
    QVERIFY(server.waitForNewConnection(5000));
}

void TestVrexManager::stalls_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("critical");
    const QString sig = QStringLiteral("VREX3: bad signature %1 %2").arg(0x58585256u).arg(Wire::SignatureV3);
    QTest::newRow("bad signature in handshake")
        << QStringList{QStringLiteral("--fault"), QStringLiteral("bad-signature")} << QString()
        << QStringList{sig};
    QTest::newRow("bad type in handshake")
        << QStringList{QStringLiteral("--fault"), QStringLiteral("bad-type")} << QString()
        << QStringList{QStringLiteral("VREX3: bad type 9"), QStringLiteral("INIT_ACK required 2")};
    QTest::newRow("STATE_IND before INIT_ACK")
        << QStringList{QStringLiteral("--fault"), QStringLiteral("out-of-phase")} << QString()
        << QStringList{QStringLiteral("VREX3: bad type 5"), QStringLiteral("INIT_ACK required 2")};
    QTest::newRow("bad signature when ready")
        << QStringList{} << QStringLiteral("fault bad-signature") << QStringList{sig};
    QTest::newRow("bad type when ready")
        << QStringList{} << QStringLiteral("fault bad-type")
        << QStringList{QStringLiteral("VREX3: bad type 9"),
                       QStringLiteral("STATE_IND or COMMAND_ACK required 5 4")};
    QTest::newRow("INIT_ACK when ready")
        << QStringList{} << QStringLiteral("fault out-of-phase")
        << QStringList{QStringLiteral("VREX3: bad type 2"),
                       QStringLiteral("STATE_IND or COMMAND_ACK required 5 4")};
    // Counts and lengths beyond the limits (header: "VRX3", counter 1, STATE_IND, flags 0).
    const QString head = QStringLiteral("raw 56525833 01000000 05000000 00000000 ");
    QTest::newRow("string longer than 16 MiB")
        << QStringList{} << head + QStringLiteral("01000000 01000000 01 04 01000001")
        << QStringList{
               QStringLiteral("VREX3: protocol violation: \"string length 16777217 exceeds 16777216\"")};
    QTest::newRow("blob of 4 GiB")
        << QStringList{} << head + QStringLiteral("01000000 01000000 01 05 ffffffff")
        << QStringList{
               QStringLiteral("VREX3: protocol violation: \"blob length 4294967295 exceeds 16777216\"")};
    QTest::newRow("variable count beyond limit")
        << QStringList{} << head + QStringLiteral("ffffff7f")
        << QStringList{
               QStringLiteral("VREX3: protocol violation: \"variable count 2147483647 exceeds 1048576\"")};
    QTest::newRow("struct count beyond limit")
        << QStringList{} << head + QStringLiteral("01000000 01000000 01 06 ffffffff")
        << QStringList{
               QStringLiteral("VREX3: protocol violation: \"struct count 4294967295 exceeds 1048576\"")};
    QTest::newRow("structs nested 65 deep")
        << QStringList{}
        << head + QStringLiteral("01000000 01000000 01 ") + QStringLiteral("0601000000").repeated(65)
        << QStringList{QStringLiteral("VREX3: protocol violation: \"structs nested deeper than 64\"")};
}

// A protocol violation stalls the link: nothing more is read, the socket stays open and no
// reconnection follows even when the peer goes away.
void TestVrexManager::stalls()
{
    QFETCH(QStringList, options);
    QFETCH(QString, scenario);
    QFETCH(QStringList, critical);
    SimPeer sim;
    QVERIFY(sim.start(options + QStringList{QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 100, false);
    QSignalSpy changes(&manager, &VrexManager::connectionChanged);
    Recorder rec;
    for (const QString &text : critical)
        QTest::ignoreMessage(QtCriticalMsg, text.toUtf8().constData());
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    manager.RegisterEngObject(id(5, 0), &rec);
    QVERIFY(sim.waitFor(QStringLiteral("client connected"), 5000));
    if (!scenario.isEmpty()) {
        QTRY_VERIFY(manager.Connected());
        sim.send(scenario);
    }
    QTRY_VERIFY(manager.isStalled());
    sim.send(QStringLiteral("set 5 0 int 1"));
    sim.send(QStringLiteral("drop"));
    QTest::qWait(400);
    QVERIFY(rec.got.isEmpty());
    QCOMPARE(changes.count(), 1); // the connection only; neither the drop nor a retry is noticed
    QCOMPARE(sim.count(QStringLiteral("client connected")), 1);
}

// A peer that stops in the middle of a packet leaves the GUI thread running; the packet is
// completed when the rest arrives.
void TestVrexManager::peerStopsMidPacket()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder rec;
    manager.RegisterEngObject(id(9, 1), &rec);
    QTRY_VERIFY(manager.Connected());
    sim.send(QStringLiteral("partial 20"));
    sim.send(QStringLiteral("set 9 1 string \"half a packet\""));
    sim.send(QStringLiteral("set 9 1 int 2"));
    QVERIFY(sim.waitFor(QStringLiteral("holding packet"), 5000));

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        worst = qMax(worst, clock.elapsed() - last);
        last = clock.elapsed();
        ++ticks;
    });
    tick.start(10);
    QTest::qWait(600);
    tick.stop();
    // A blocking read would hold the loop for the whole 600 ms; allow for a busy machine.
    QVERIFY2(worst < 300, qPrintable(QString::number(worst)));
    QVERIFY(ticks > 20);
    QVERIFY(rec.got.isEmpty());

    sim.send(QStringLiteral("resume"));
    QTRY_COMPARE(rec.got.size(), 2);
    QCOMPARE(rec.got[0].getVal().GetString(), QStringLiteral("half a packet"));
    QCOMPARE(rec.got[1].getVal().GetInt(), 2u);
    QVERIFY(!manager.isStalled());
}

// Version 2: no handshake, "VREX" batches both ways.
void TestVrexManager::version2()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--protocol"), QStringLiteral("2"), QStringLiteral("--scenario"),
                       QStringLiteral("-")}));
    VrexManager manager(0, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder rec;
    manager.RegisterEngObject(id(3, 2), &rec);
    QTRY_VERIFY(manager.Connected());
    sim.send(QStringLiteral("packet\nset 3 2 int 1\nset 3 2 int 2\nend"));
    QTRY_COMPARE(rec.got.size(), 2);
    Value text;
    text.SetString(QStringLiteral("ring"));
    manager.SendVariable(Variable(1000, text));
    QVERIFY(sim.waitFor(QStringLiteral("COMMAND 3 232 \"ring\""), 5000));
    QCOMPARE(manager.packetCounter(), 0u);
    QTest::ignoreMessage(
        QtCriticalMsg,
        QString(QStringLiteral("VREX2: bad signature %1 %2").arg(0x58585256u).arg(Wire::SignatureV2))
            .toUtf8()
            .constData());
    sim.send(QStringLiteral("fault bad-signature"));
    QTRY_VERIFY(manager.isStalled());
}

// Receivers take their identifiers back: by identifier (only their own) or all at once. What arrives
// for them afterwards is parked, and a new receiver of the identifier gets it.
void TestVrexManager::unregisterTakesBackIdentifiers()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder first, second;
    for (quint32 i : {id(20, 0), id(20, 1), id(21, 0)})
        manager.RegisterEngObject(i, &first);
    manager.RegisterEngObject(id(20, 0), &second); // taken already: refused
    QCOMPARE(manager.registeredCount(), 3);
    QTRY_VERIFY(manager.Connected());

    manager.UnregisterEngObject(id(20, 1), &second); // not its identifier: nothing happens
    QCOMPARE(manager.registeredCount(), 3);
    manager.UnregisterEngObject(id(20, 1), &first);
    QCOMPARE(manager.registeredCount(), 2);
    QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 20 1 not registered ");
    sim.send(QStringLiteral("set 20 0 int 1"));
    sim.send(QStringLiteral("set 20 1 int 2"));
    QTRY_COMPARE(manager.parkedCount(), 1);
    QCOMPARE(ints(first.got), QStringLiteral("20:0=1"));

    manager.UnregisterEngObject(&first);
    QCOMPARE(manager.registeredCount(), 0);
    QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 20 0 not registered ");
    QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 21 0 not registered ");
    sim.send(QStringLiteral("packet\nset 20 0 int 3\nset 21 0 int 4\nend"));
    QTRY_COMPARE(manager.parkedCount(), 3);

    // The identifier is free again: the next receiver registers without complaint and gets what waited.
    manager.RegisterEngObject(id(20, 0), &second);
    manager.RegisterEngObject(id(20, 1), &second);
    QTRY_COMPARE_WITH_TIMEOUT(second.got.size(), 2, 10000);
    QCOMPARE(ints(second.got), QStringLiteral("20:1=2 20:0=3"));
    QCOMPARE(ints(first.got), QStringLiteral("20:0=1"));
    QCOMPARE(manager.parkedCount(), 1);
}

// An identifier nobody has registered keeps only its latest value and is reported once, however
// many values and retry rounds pass; the receiver that comes later gets that value once, and a
// value that arrives after it registered comes after the parked one.
void TestVrexManager::parkedKeepsLatestValue()
{
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    QTRY_VERIFY(manager.Connected());
    LinkLogCounter log;
    const QString notRegistered = QStringLiteral("Vrex: variable 30 0 not registered");
    for (int value = 1; value <= 3; ++value)
        sim.send(QStringLiteral("set 30 0 int %1").arg(value));
    sim.send(QStringLiteral("set 31 0 int 7"));
    QTRY_COMPARE(manager.parkedCount(), 2);
    // A receiver for the marker identifier gets its value in a retry round: one has run since.
    Recorder marker;
    manager.RegisterEngObject(id(31, 0), &marker);
    QTRY_COMPARE_WITH_TIMEOUT(marker.got.size(), 1, 10000);
    sim.send(QStringLiteral("set 30 0 int 4"));
    sim.send(QStringLiteral("set 31 0 int 8"));
    QTRY_COMPARE(marker.got.size(), 2);
    QCOMPARE(log.count(QtDebugMsg, notRegistered), 1);

    Recorder rec;
    manager.RegisterEngObject(id(30, 0), &rec);
    // Whether this value or the next retry round comes first, the parked value goes out first.
    sim.send(QStringLiteral("set 30 0 int 5"));
    QTRY_COMPARE_WITH_TIMEOUT(rec.got.size(), 2, 10000);
    QCOMPARE(ints(rec.got), QStringLiteral("30:0=4 30:0=5"));
    QCOMPARE(manager.parkedCount(), 0);

    // Exactly once: after a further retry round (proved by the marker) nothing more arrived.
    manager.UnregisterEngObject(&marker);
    sim.send(QStringLiteral("set 31 0 int 9"));
    QTRY_COMPARE(manager.parkedCount(), 1);
    manager.RegisterEngObject(id(31, 0), &marker);
    QTRY_COMPARE_WITH_TIMEOUT(marker.got.size(), 3, 10000);
    QCOMPARE(ints(rec.got), QStringLiteral("30:0=4 30:0=5"));
    // Reported again only once it became unregistered anew after a delivery.
    QCOMPARE(log.count(QtDebugMsg, QStringLiteral("Vrex: variable 31 0 not registered")), 2);
    QCOMPARE(log.count(QtDebugMsg, notRegistered), 1);
}

// A controller that reports far more unknown identifiers than the project has costs bounded memory:
// the oldest identifiers are dropped with one warning, each identifier is reported once, and the
// newest ones are still handed over in arrival order once receivers appear.
void TestVrexManager::parkedIdentifiersCapped()
{
    constexpr int Distinct = 5000;
    constexpr int Cap = 4096;
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    Recorder marker;
    manager.RegisterEngObject(id(1, 0), &marker);
    QTRY_VERIFY(manager.Connected());
    LinkLogCounter log;
    const QString burst = QStringLiteral("burst %1 500 2 0 %1").arg(Distinct); // identifiers 512 + i
    for (int round = 1; round <= 2; ++round) {
        sim.send(burst);
        sim.send(QStringLiteral("set 1 0 int %1").arg(round));
        QTRY_COMPARE_WITH_TIMEOUT(marker.got.size(), round, 20000);
        QCOMPARE(manager.parkedCount(), Cap);
    }
    QCOMPARE(log.count(QtWarningMsg,
                       QStringLiteral("Vrex: more than %1 unregistered identifiers are waiting").arg(Cap)),
             1);
    QCOMPARE(log.count(QtDebugMsg, QStringLiteral("Vrex: variable")), Distinct);

    Recorder rec;
    for (quint32 i = 0; i < quint32(Distinct); ++i)
        manager.RegisterEngObject(512 + i, &rec);
    QTRY_COMPARE_WITH_TIMEOUT(rec.got.size(), Cap, 20000);
    for (int i = 0; i < Cap; ++i) {
        const quint32 expected = quint32(Distinct - Cap + i);
        QCOMPARE(rec.got[i].getId(), 512 + expected);
        QCOMPARE(rec.got[i].getVal().GetInt(), expected);
    }
    QCOMPARE(manager.parkedCount(), 0);
}

// One packet of 100,000 variables is handed out in order and exactly once, and the event loop runs
// while it is: a zero timer fires between two deliveries of the same packet. The packet after it
// waits for it.
void TestVrexManager::bigPacketDeliveredInSlices()
{
    constexpr int Count = 100000;
    constexpr int Span = 100;
    SimPeer sim;
    QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
    VrexManager manager(3, nullptr, 2000, false);
    manager.start(QStringLiteral("127.0.0.1"), sim.port());
    QStringList log;
    SharedLog big(log, QStringLiteral("big")), next(log, QStringLiteral("next"));
    for (quint32 c = 0; c < quint32(Span); ++c)
        manager.RegisterEngObject(id(4, c), &big);
    manager.RegisterEngObject(id(5, 0), &next);
    QTRY_VERIFY(manager.Connected());

    QVector<int> seenAtTicks;
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, [&] { seenAtTicks.append(log.size()); });
    tick.start();
    sim.send(QStringLiteral("burst %1 %1 4 0 %2").arg(Count).arg(Span));
    sim.send(QStringLiteral("set 5 0 int 7"));
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), Count + 1, 60000);
    tick.stop();

    for (int i = 0; i < Count; ++i) {
        const QString expected = QStringLiteral("big %1 %2").arg(id(4, quint32(i % Span))).arg(i);
        if (log[i] != expected)
            QFAIL(qPrintable(QStringLiteral("delivery %1: %2, expected %3").arg(i).arg(log[i], expected)));
    }
    QCOMPARE(log.last(), QStringLiteral("next %1 7").arg(id(5, 0)));
    const bool between =
        std::any_of(seenAtTicks.begin(), seenAtTicks.end(), [](int n) { return n > 0 && n < Count; });
    QVERIFY2(between, "the event loop never ran while the packet was being handed out");
    QCOMPARE(manager.parkedCount(), 0);
    QVERIFY(!manager.isStalled());

    // The peer closes shortly after another big packet, typically while it is still being handed
    // out: all of it is handed out before the drop is reported.
    log.clear();
    connect(&manager, &VrexManager::connectionChanged, [&](bool up) {
        if (!up)
            log.append(QStringLiteral("disconnected"));
    });
    sim.send(QStringLiteral("burst %1 %1 4 0 %2").arg(Count).arg(Span));
    sim.send(QStringLiteral("delay 150"));
    sim.send(QStringLiteral("drop"));
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("disconnected")), 60000);
    QCOMPARE(log.size(), Count + 1);
    QCOMPARE(log[Count - 1],
             QStringLiteral("big %1 %2").arg(id(4, quint32((Count - 1) % Span))).arg(Count - 1));
    QCOMPARE(log.last(), QStringLiteral("disconnected"));
}

QTEST_GUILESS_MAIN(TestVrexManager)
#include "tst_vrexmanager.moc"
