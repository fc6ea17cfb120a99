// glent-sim as a virtual building: the real simulator process on a loopback port, a project written
// by the project writer, and a panel speaking the version-3 link over real TCP. The panel side is a
// raw socket with the link's own packet decoder, so the tests see every packet in its order.

#include "LinkPanel.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Logic/Project/Records/Scenario.h"
#include "SimPeer.h"
#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/WireFormat.h"
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>

using namespace Vrel::Glent;
using Synchronizer::PacketDecoder;
using Synchronizer::Value;
using Synchronizer::Variable;
namespace Wire = Synchronizer::Wire;
namespace Project = Logic::Project;

namespace {

using LinkPanel::render;
using LinkPanel::WaitMs;

// Packs a link identifier with the device number shifted into the upper 24 bits and the channel in
// the low 8 bits; id(5, 2) gives 5 * 256 + 2 = 1282, which render shows as "5:2". A channel above
// 255 would spill into the device part.
quint32 id(quint32 device, quint32 channel)
{
    return device << 8 | channel;
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

Value integer(quint32 n)
{
    Value v;
    v.SetInt(n);
    return v;
}

// Serves both plain engineries and scenarios, because each record type used here has the same id,
// type and name fields; the name is what the simulator quotes in its complaints.
template <class R> std::shared_ptr<R> record(qint32 deviceId, const char *type, const char *name)
{
    auto r = std::make_shared<R>();
    r->id = deviceId;
    r->type = QString::fromLatin1(type);
    r->name = QString::fromLatin1(name);
    return r;
}

// Scenario 7 is one of the three devices the simulator runs, and its feedback channel 2 appears in
// every snapshot below.
std::shared_ptr<Project::Scenario> leaveHome()
{
    auto scenario = record<Project::Scenario>(7, "Scenario", "Leave home");
    scenario->hasStatusBar = true;
    scenario->statusCaption = QStringLiteral("Away");
    scenario->statusIcon = 4;
    return scenario;
}

// A small building: three devices the simulator runs (fan 5, heated floor 6, scenario 7), a camera
// and a sensor it does not, and two groups.
Project::Data building()
{
    // The format number set here is also the one the writer is asked to write, so both stay in
    // step.
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 31;
    p.title = QStringLiteral("Test house");
    p.rootLocationId = 1;
    // Only the fan, the heated floor and the scenario are simulated; the two cameras add to the
    // device count of five but give no channel.
    p.engineries = {record<Project::EngineryData>(5, "Fan", "Hall fan"),
                    record<Project::EngineryData>(6, "HeatedFloor", "Bath floor"), leaveHome(),
                    record<Project::EngineryData>(8, "Camera", "Porch"),
                    record<Project::EngineryData>(9, "Camera", "Hall")};
    // Kinds no responder simulates: they have no feedback channels in the building.
    auto climate = std::make_shared<Project::EngineryGroup>();
    // Group 100 is named climate but has the Access kind; it and group 101 count toward the two
    // groups without adding any channel to the snapshot.
    climate->id = 100;
    climate->kind = QStringLiteral("Access");
    climate->members = {9};
    auto handling = std::make_shared<Project::EngineryGroup>();
    handling->id = 101;
    handling->kind = QStringLiteral("Handling");
    handling->members = {7};
    p.groups = {climate, handling};
    return p;
}

// Writer output with no archive around it; the simulator has to accept this as well as the packed
// form.
QByteArray bare(const Project::Data &p)
{
    return Project::ProjectWriter::write(p, p.formatNumber);
}

// The same project packed into an archive; INIT_ACK carries whichever bytes the file held,
// unchanged.
QByteArray zipped(const Project::Data &p)
{
    return Project::ProjectArchive::pack(bare(p));
}

using Sim = SimPeer;

using LinkPanel::Panel;

} // namespace

class TestSimBuilding : public QObject
{
    Q_OBJECT

private:
    // Truncates, so writing the same name again swaps a project under a running simulator. Returns
    // an empty path when the file cannot be opened or fully written, which makes a later
    // comparison with the expected path fail.
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("house.vrp"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Every test writes into this one directory, and most reuse the default name, so each write
    // replaces the last.
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Right after INIT_ACK the panel gets the state of every feedback channel the building
    // simulates, without asking; archive and bare project alike.
    void snapshotFollowsInitAck_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::newRow("zip archive") << zipped(building());
        QTest::newRow("bare project") << bare(building());
    }

    void snapshotFollowsInitAck()
    {
        QFETCH(QByteArray, project);
        Sim sim;
        // Each run gets its own simulator process, so building state never leaks from one test
        // into the next.
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(project)}));
        QVERIFY(sim.waitFor(QStringLiteral("building:"), WaitMs));
        // Exactly one building line is expected: the project is read once at start, and again only
        // when a panel connects.
        QCOMPARE(
            sim.linesStarting(QStringLiteral("building:")),
            QStringList{QStringLiteral("building: 5 devices, 2 groups, 3 simulated (Fan 1, HeatedFloor 1, "
                                       "Scenario 1), 3 feedback channels")});
        QVERIFY2(sim.errors().isEmpty(), qPrintable(sim.errors()));

        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        // Two packets are INIT_ACK and the first STATE_IND that holds the snapshot.
        QVERIFY(panel.waitForPackets(2));
        QCOMPARE(panel.packets().at(0).type, quint32(Wire::INIT_ACK));
        QVERIFY(panel.packets().at(0).hasProject);
        QCOMPARE(panel.packets().at(0).project, project);
        QCOMPARE(panel.packets().at(1).type, quint32(Wire::STATE_IND));
        // The snapshot holds only channel 2 of each simulated device, in identifier order; the
        // cameras and both groups give nothing.
        QCOMPARE(render(panel.packets().at(1).variables), QStringLiteral("5:2=false 6:2=false 7:2=false"));
        QVERIFY(sim.waitFor(QStringLiteral("snapshot 3 channels"), WaitMs));
        QVERIFY(panel.violation().isEmpty());
    }

    // A command changes the building: COMMAND then STATE is printed, every connected panel hears
    // the change, and a panel that connects later finds it in its snapshot.
    void commandsChangeStateThatOutlivesConnections()
    {
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(zipped(building()))}));
        Panel first;
        Panel watcher;
        QVERIFY(first.connectTo(sim.port()));
        QVERIFY(watcher.connectTo(sim.port()));
        QVERIFY(first.waitForPackets(2));
        QVERIFY(watcher.waitForPackets(2));

        // Channel 1 switches the fan on; the answer comes on feedback channel 2, not on the
        // channel that was commanded.
        first.command(id(5, 1), boolean(true));
        QVERIFY(first.waitForState(QStringLiteral("5:2=true")));
        QVERIFY(watcher.waitForState(QStringLiteral("5:2=true")));
        // Packet order on one connection: 0 INIT_ACK, 1 snapshot, 2 the command's COMMAND_ACK, 3
        // the STATE_IND carrying the change.
        const QVector<Panel::Packet> packets = first.packets();
        QCOMPARE(packets.at(2).type, quint32(Wire::COMMAND_ACK));
        QCOMPARE(packets.at(3).type, quint32(Wire::STATE_IND));

        first.command(id(6, 1), boolean(true));
        // Channel 0 is the heated floor's off command, so the floor goes on and then off again.
        first.command(id(6, 0), boolean(true));
        // States are counted across all STATE_INDs: three from the snapshot plus three changes
        // make six.
        QVERIFY(first.waitForStates(6));
        QCOMPARE(render(first.states()),
                 QStringLiteral("5:2=false 6:2=false 7:2=false 5:2=true 6:2=true 6:2=false"));
        // Waits until three STATE lines are printed, so the COMMAND and STATE log is complete
        // before it is compared.
        QVERIFY(sim.waitFor(QStringLiteral("STATE"), WaitMs, 3));
        QStringList events;
        for (const QString &line : sim.lines()) {
            if (line.startsWith(QLatin1String("COMMAND")) || line.startsWith(QLatin1String("STATE")))
                events.append(line);
        }
        QCOMPARE(events,
                 (QStringList{QStringLiteral("COMMAND 5 1 true"), QStringLiteral("STATE 5 2 true"),
                              QStringLiteral("COMMAND 6 1 true"), QStringLiteral("STATE 6 2 true"),
                              QStringLiteral("COMMAND 6 0 true"), QStringLiteral("STATE 6 2 false")}));

        first.close();
        watcher.close();
        // Both disconnections must be logged before the late panel connects, so its snapshot is
        // taken with no panel attached.
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs, 2));
        Panel later;
        QVERIFY(later.connectTo(sim.port()));
        QVERIFY(later.waitForPackets(2));
        QCOMPARE(later.packets().at(1).type, quint32(Wire::STATE_IND));
        // The fan stays on and the floor reads off after its on/off pair: the kept state is the
        // last change, not the first.
        QCOMPARE(render(later.packets().at(1).variables), QStringLiteral("5:2=true 6:2=false 7:2=false"));
    }

    // Commands a device cannot follow are named on standard error and change nothing. Each is
    // followed by a good command, whose STATE must be the only one printed.
    void commandsADeviceCannotFollow_data()
    {
        QTest::addColumn<quint32>("identifier");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("complaint");
        // An INT sent where the fan expects a BOOL is refused.
        QTest::newRow("wrong type") << id(5, 1) << integer(1)
                                    << QStringLiteral("COMMAND 5 1 1 ignored: a Fan expects BOOL true");
        // Channel 2 is a feedback channel, so a command on it is refused and the message lists the
        // command channels.
        QTest::newRow("feedback channel") << id(6, 2) << boolean(true)
                                          << QStringLiteral("COMMAND 6 2 true ignored: a HeatedFloor takes "
                                                            "commands on channels 0 (off) and 1 (on)");
        // Only the beginning of the message is given for the unknown channel.
        QTest::newRow("unknown channel")
            << id(7, 200) << boolean(true) << QStringLiteral("COMMAND 7 200 true ignored: a Scenario takes");
    }

    void commandsADeviceCannotFollow()
    {
        QFETCH(quint32, identifier);
        QFETCH(Value, value);
        QFETCH(QString, complaint);
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(bare(building()))}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        // The bad command goes first and the good one second on the same connection, so once the
        // good one's state arrives the bad one has had its turn.
        panel.command(identifier, value);
        panel.command(id(7, 1), boolean(true));
        QVERIFY(panel.waitForState(QStringLiteral("7:2=true")));
        QVERIFY(sim.waitForError(complaint));
        // A single STATE line proves the refused command changed nothing.
        QCOMPARE(sim.linesStarting(QStringLiteral("STATE")), QStringList{QStringLiteral("STATE 7 2 true")});
        QCOMPARE(render(panel.states()), QStringLiteral("5:2=false 6:2=false 7:2=false 7:2=true"));
    }

    // --echo answers only what no simulated device owns: the fan follows its own rules, the camera
    // (no simulator family) and an identifier outside the project are echoed.
    void echoCoversWhatNoDeviceOwns()
    {
        Sim sim;
        QVERIFY(
            sim.start({QStringLiteral("--project"), writeFile(bare(building())), QStringLiteral("--echo")}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        // The fan is owned by its responder, so it answers on channel 2 rather than echoing
        // channel 1.
        panel.command(id(5, 1), boolean(true));
        // Camera 8 has no simulator family, so its command comes back as it was sent, on the same
        // identifier.
        panel.command(id(8, 0), boolean(true));
        // Device 77 is not in the project; its INT value 42 is echoed too.
        panel.command(id(77, 3), integer(42));
        // The echo of the last command is awaited, so the earlier answers have already come in.
        QVERIFY(panel.waitForState(QStringLiteral("77:3=42")));
        QCOMPARE(render(panel.states()),
                 QStringLiteral("5:2=false 6:2=false 7:2=false 5:2=true 8:0=true 77:3=42"));
        // Echoes are printed as STATE lines next to the fan's real change.
        QCOMPARE(sim.linesStarting(QStringLiteral("STATE")),
                 (QStringList{QStringLiteral("STATE 5 2 true"), QStringLiteral("STATE 8 0 true"),
                              QStringLiteral("STATE 77 3 42")}));
    }

    // With --answer-delay the building answers from the responders' timers: the change reaches the
    // panel later, after the COMMAND_ACK. A connection that ends takes its pending answers with it:
    // the second panel's later command is answered, the first panel's never is.
    void answersFromTimersEndWithTheConnection()
    {
        Sim sim;
        // Answers are held for 1000 ms by the responders' timers before the state is sent.
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(bare(building())),
                           QStringLiteral("--answer-delay"), QStringLiteral("1000")}));
        Panel first;
        QVERIFY(first.connectTo(sim.port()));
        QVERIFY(first.waitForPackets(2));
        QElapsedTimer clock;
        clock.start();
        first.command(id(5, 1), boolean(true));
        QVERIFY(first.waitForState(QStringLiteral("5:2=true")));
        // 950 ms rather than 1000 leaves slack for timer granularity while still proving the
        // answer was delayed.
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(first.packets().at(2).type, quint32(Wire::COMMAND_ACK));
        QCOMPARE(first.packets().at(3).type, quint32(Wire::STATE_IND));

        // The command and the end of the connection leave together.
        first.command(id(6, 1), boolean(true));
        first.close();
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs));
        // The floor command reached the simulator before the close, yet it must never be answered.
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")).last(), QStringLiteral("COMMAND 6 1 true"));

        Panel second;
        QVERIFY(second.connectTo(sim.port()));
        QVERIFY(second.waitForPackets(2));
        // The floor still reads off in the next snapshot: the pending answer ended with the first
        // connection and changed no state.
        QCOMPARE(render(second.packets().at(1).variables), QStringLiteral("5:2=true 6:2=false 7:2=false"));
        second.command(id(7, 1), boolean(true));
        QVERIFY(second.waitForState(QStringLiteral("7:2=true")));
        // No STATE 6 line is ever printed; only the fan's earlier change and the scenario's answer
        // appear.
        QCOMPARE(sim.linesStarting(QStringLiteral("STATE")),
                 (QStringList{QStringLiteral("STATE 5 2 true"), QStringLiteral("STATE 7 2 true")}));
    }

    // Scenario lines: set on a simulated channel changes the kept state (a later snapshot carries
    // it); setraw and invalidraw send whole 32-bit identifiers, alone or in a packet block.
    void scenarioLines()
    {
        Sim sim;
        // A scenario of "-" lets the test feed lines through sim.send.
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(bare(building())),
                           QStringLiteral("--scenario"), QStringLiteral("-")}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        sim.send(QStringLiteral("set 6 2 bool true"));
        // 123456 is raw: device 482 and channel 64, since 482 * 256 + 64 = 123456.
        sim.send(QStringLiteral("setraw 123456 int 5"));
        // 1007 is device 3, channel 239 (3 * 256 + 239), sent with no value.
        sim.send(QStringLiteral("invalidraw 1007"));
        // Lines between packet and end, indented here, go out together as one STATE_IND.
        sim.send(QStringLiteral("packet"));
        sim.send(QStringLiteral("  setraw 0xFFFFFFFF string top"));
        sim.send(QStringLiteral("  set 8 0 int 3"));
        sim.send(QStringLiteral("end"));
        // Six packets: INIT_ACK, the snapshot, one each for set, setraw and invalidraw, and one
        // for the block.
        QVERIFY(panel.waitForPackets(6));
        const QVector<Panel::Packet> packets = panel.packets();
        QCOMPARE(render(packets.at(2).variables), QStringLiteral("6:2=true"));
        QCOMPARE(packets.at(3).variables.size(), 1);
        QCOMPARE(packets.at(3).variables.first().getId(), 123456u);
        QCOMPARE(packets.at(3).variables.first().getVal().GetInt(), 5u);
        QCOMPARE(packets.at(4).variables.first().getId(), 1007u);
        QVERIFY(!packets.at(4).variables.first().isValid());
        QCOMPARE(packets.at(5).variables.size(), 2);
        // 0xFFFFFFFF is the largest identifier: device 16777215, channel 255.
        QCOMPARE(packets.at(5).variables.at(0).getId(), 0xFFFFFFFFu);
        QCOMPARE(packets.at(5).variables.at(0).getVal().GetString(), QStringLiteral("top"));
        QCOMPARE(render({packets.at(5).variables.at(1)}), QStringLiteral("8:0=3"));
        // Only the simulated channel is building state.
        QCOMPARE(sim.linesStarting(QStringLiteral("STATE")), QStringList{QStringLiteral("STATE 6 2 true")});

        // Marking the scenario's feedback channel invalid is kept as state as well, and shows up
        // as invalid in the next snapshot.
        sim.send(QStringLiteral("invalid 7 2"));
        QVERIFY(panel.waitForPackets(7));
        panel.close();
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs));
        Panel later;
        QVERIFY(later.connectTo(sim.port()));
        QVERIFY(later.waitForPackets(2));
        QCOMPARE(render(later.packets().at(1).variables), QStringLiteral("5:2=false 6:2=true 7:2=invalid"));
    }

    // Bad raw lines in a scenario file stop the simulator before it listens, naming the line.
    void badRawLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("identifier too large")
            << QStringLiteral("setraw 4294967296 int 1") << QStringLiteral("bad identifier \"4294967296\"");
        QTest::newRow("no value") << QStringLiteral("setraw 12") << QStringLiteral("missing value type");
        QTest::newRow("invalid with a value")
            << QStringLiteral("invalidraw 12 int 1") << QStringLiteral("unexpected \"int\"");
        QTest::newRow("not a number")
            << QStringLiteral("setraw twelve bool true") << QStringLiteral("bad identifier \"twelve\"");
    }

    void badRawLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, complaint);
        const QString path =
            writeFile(("set 1 0 bool true\n" + line + "\n").toUtf8(), QStringLiteral("bad.txt"));
        // A plain QProcess is used because the simulator is expected to stop on its own instead of
        // serving.
        QProcess sim;
        sim.start(GlentTest::binPath(QStringLiteral("glent-sim")),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"), path});
        QVERIFY(sim.waitForFinished(WaitMs));
        // Exit code 2 marks a bad scenario file.
        QCOMPARE(sim.exitCode(), 2);
        const QString errors = QString::fromUtf8(sim.readAllStandardError());
        QVERIFY2(errors.contains(path + QStringLiteral(":2: ") + complaint), qPrintable(errors));
        // Nothing at all is written to standard output before the simulator stops.
        QVERIFY(sim.readAllStandardOutput().isEmpty());
    }

    // The project file is read again for every panel: a new project brings its devices, channels
    // that stay keep their state, and bytes that hold no project are still served, with a complaint.
    void projectReadAgainForEveryPanel()
    {
        const QString path = writeFile(bare(building()));
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), path}));
        Panel first;
        QVERIFY(first.connectTo(sim.port()));
        QVERIFY(first.waitForPackets(2));
        first.command(id(5, 1), boolean(true));
        QVERIFY(first.waitForState(QStringLiteral("5:2=true")));
        first.close();
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs));

        Project::Data grown = building();
        // Index 1 is the heated floor, device 6.
        grown.engineries.erase(grown.engineries.begin() + 1); // the heated floor goes
        grown.engineries.push_back(record<Project::EngineryData>(12, "HeatedFloor", "Kitchen floor"));
        // The same path comes back, so the running simulator finds the zipped project where the
        // bare one was.
        QCOMPARE(writeFile(zipped(grown)), path);
        Panel second;
        QVERIFY(second.connectTo(sim.port()));
        QVERIFY(second.waitForPackets(2));
        // The fan keeps its earlier on state, device 6 is gone, and the new floor 12 starts off.
        QCOMPARE(render(second.packets().at(1).variables), QStringLiteral("5:2=true 7:2=false 12:2=false"));
        // A second building line shows the project was read again when the panel connected.
        QCOMPARE(sim.linesStarting(QStringLiteral("building:")).size(), 2);
        second.close();
        // Counts disconnections since start, so two covers the first panel and this one.
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs, 2));

        QCOMPARE(writeFile("no project at all"), path);
        Panel third;
        QVERIFY(third.connectTo(sim.port()));
        // Only INIT_ACK is awaited: with no device simulated, no snapshot packet is expected.
        QVERIFY(third.waitForPackets(1));
        QCOMPARE(third.packets().at(0).project, QByteArray("no project at all"));
        QVERIFY(
            sim.waitForError(path + QStringLiteral(" holds no project the simulator can read (Wrong project "
                                                   "version): it is sent as it is, no device is simulated")));
        QVERIFY(sim.waitFor(QStringLiteral("building: 0 devices, 0 groups, 0 simulated, 0 feedback channels"),
                            WaitMs));
        third.command(id(5, 1), boolean(true));
        // The command is still logged; this is the second COMMAND 5 1 true line, since the first
        // panel sent one too.
        QVERIFY(sim.waitFor(QStringLiteral("COMMAND 5 1 true"), WaitMs, 2));
        QVERIFY(third.violation().isEmpty());
    }

    // Records the link cannot address, or that reuse an identifier, are named and left out; the
    // rest of the building runs.
    void unaddressableRecordsAreNamed()
    {
        Project::Data p = building();
        // 0x1000000 = 16777216 is one past the largest device number that fits above the 8-bit
        // channel.
        p.engineries.push_back(record<Project::EngineryData>(0x1000000, "Fan", "Too far"));
        p.engineries.push_back(record<Project::EngineryData>(-3, "Fan", "Negative"));
        // Reuses the fan's identifier; the first record keeps it and the floor is named and left
        // out.
        p.engineries.push_back(record<Project::EngineryData>(5, "HeatedFloor", "Twin"));
        auto stray = std::make_shared<Project::EngineryGroup>();
        stray->id = 102;
        stray->kind = QStringLiteral("Lighting");
        // Member 8 is a camera and 404 is no device; the group still runs and the missing member
        // is named.
        stray->members = {8, 404};
        p.groups.push_back(stray);
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(bare(p))}));
        QVERIFY(sim.waitFor(QStringLiteral("building:"), WaitMs));
        QCOMPARE(
            sim.linesStarting(QStringLiteral("building:")),
            QStringList{QStringLiteral("building: 5 devices, 3 groups, 4 simulated (Fan 1, HeatedFloor 1, "
                                       "Lighting 1, Scenario 1), 7 feedback channels")});
        QVERIFY(sim.waitForError(QStringLiteral("Fan \"Too far\": identifier 16777216 outside 0..16777215")));
        QVERIFY(sim.waitForError(QStringLiteral("Fan \"Negative\": identifier -3 outside 0..16777215")));
        QVERIFY(sim.waitForError(QStringLiteral(
            "HeatedFloor \"Twin\": identifier 5 already taken by Fan \"Hall fan\", not simulated")));
        QVERIFY(sim.waitForError(QStringLiteral("group 102 lists 404, which is no device")));

        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        QCOMPARE(
            render(panel.packets().at(1).variables),
            QStringLiteral("5:2=false 6:2=false 7:2=false 102:2=false 102:3=true 102:6=false 102:9=false"));
    }

    // A building with more channels than one packet carries sends its snapshot in several
    // STATE_INDs, in identifier order, before anything else.
    void largeSnapshotSpansPackets()
    {
        Project::Data p = building();
        // 1200 extra fans with identifiers 1000 to 2199, each with one feedback channel.
        for (qint32 i = 0; i < 1200; ++i)
            p.engineries.push_back(record<Project::EngineryData>(1000 + i, "Fan", "Fan"));
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(zipped(p))}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        // 1203 channels: the three devices of the base building plus 1200 fans.
        QVERIFY(sim.waitFor(QStringLiteral("snapshot 1203 channels"), WaitMs));
        QVERIFY(panel.waitForStates(1203));
        const QVector<Panel::Packet> packets = panel.packets();
        // INIT_ACK plus three STATE_INDs; with at most 500 variables each, 1203 needs at least
        // three (500 + 500 + 203).
        QCOMPARE(packets.size(), 4);
        QCOMPARE(packets.at(0).type, quint32(Wire::INIT_ACK));
        QVector<quint32> ids;
        for (int i = 1; i < packets.size(); ++i) {
            QCOMPARE(packets.at(i).type, quint32(Wire::STATE_IND));
            QVERIFY(packets.at(i).variables.size() <= 500);
            for (const Variable &v : packets.at(i).variables)
                ids.append(v.getId());
        }
        QCOMPARE(ids.size(), 1203);
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        // Channel 2 of device 5 has the smallest identifier and channel 2 of device 2199 the
        // largest; sorting by identifier sorts by device first.
        QCOMPARE(ids.first(), id(5, 2));
        QCOMPARE(ids.last(), id(2199, 2));
    }

    // The demo buildings run as they are: the snapshot holds the state channel of every fan,
    // heated floor and scenario they have, and the travel (and slat) channels of every motor.
    void demoBuildings_data()
    {
        QTest::addColumn<QString>("resource");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Project%1").arg(n))) << GlentTest::demoBuildingPath(n);
    }

    void demoBuildings()
    {
        QFETCH(QString, resource);
        QFile file(resource);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray archive = file.readAll();
        // Demo files are archives; they are unpacked here only to learn which devices to expect,
        // and the packed bytes are what the simulator serves.
        const Project::ProjectArchive::Result bareProject = Project::ProjectArchive::extract(archive);
        QCOMPARE(bareProject.status, Project::ProjectArchive::Status::Extracted);
        Project::Loader loader(bareProject.bytes);
        Project::Data project;
        project.load(loader);
        // Every simulated feedback channel with its first value, by identifier.
        QMap<quint32, QString> expected;
        std::vector<qint32> devices;
        // Every %1 takes the same device number, so one arg call fills the template for a whole
        // motor.
        const QString travel = QStringLiteral("%1:1=false %1:2=true %1:4=false %1:5=false %1:7=true %1:9=0");
        const QString slats =
            QStringLiteral(" %1:11=false %1:12=false %1:14=false %1:15=false %1:17=true %1:19=0");
        for (const auto &r : project.engineries) {
            const quint32 d = quint32(r->id);
            if (r->type == QLatin1String("Fan") || r->type == QLatin1String("HeatedFloor") ||
                r->type == QLatin1String("Scenario")) {
                devices.push_back(r->id);
                expected.insert(id(d, 2), QStringLiteral("false"));
            } else if (r->type.endsWith(QLatin1String("Light"))) {
                expected.insert(id(d, 2), QStringLiteral("false"));
                if (r->type == QLatin1String("DimmingLight"))
                    expected.insert(id(d, 4), QStringLiteral("0"));
                else if (r->type == QLatin1String("RgbLight"))
                    expected.insert(id(d, 4), QStringLiteral("type6"));
                else if (r->type == QLatin1String("DynamicLight"))
                    expected.insert(id(d, 4), QStringLiteral("*"));
            } else if (r->type == QLatin1String("Curtain") || r->type == QLatin1String("Shutter") ||
                       r->type == QLatin1String("Blind")) {
                // The travel channels, and a blind's slats.
                const bool blind = r->type == QLatin1String("Blind");
                // Each part looks like "42:9=0": the channel is the text between the colon and the
                // equals sign (9), and the value is what follows it ("0").
                for (const QString &part : (blind ? travel + slats : travel).arg(d).split(QLatin1Char(' '))) {
                    const quint32 channel =
                        part.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0).toUInt();
                    expected.insert(id(d, channel), part.section(QLatin1Char('='), 1));
                }
            } else if (r->type == QLatin1String("IntruderSensor")) {
                // Unguarded and at rest.
                expected.insert(id(d, 2), QStringLiteral("false"));
                expected.insert(id(d, 3), QStringLiteral("false"));
            } else if (r->type == QLatin1String("FireSensor") || r->type == QLatin1String("LeakageSensor")) {
                expected.insert(id(d, 0), QStringLiteral("false"));
            }
        }
        for (const auto &g : project.groups) {
            if (g->kind == QLatin1String("Alarm")) {
                // Disarmed: not all armed, all disarmed.
                expected.insert(id(quint32(g->id), 1), QStringLiteral("false"));
                expected.insert(id(quint32(g->id), 3), QStringLiteral("true"));
            }
            if (g->kind != QLatin1String("Lighting"))
                continue;
            const quint32 d = quint32(g->id);
            // A Lighting group with no members reads true on channel 2, and false when it has any.
            expected.insert(id(d, 2), g->members.empty() ? QStringLiteral("true") : QStringLiteral("false"));
            expected.insert(id(d, 3), QStringLiteral("true"));
            expected.insert(id(d, 6), QStringLiteral("false"));
            expected.insert(id(d, 9), QStringLiteral("false"));
        }
        // Sorted so the last step commands the lowest-numbered fan, floor or scenario.
        std::sort(devices.begin(), devices.end());
        // At least one such device is needed for the closing command.
        QVERIFY(!devices.empty());

        // The rooms' climate channels come in the same snapshot (their own tests look at them).
        std::vector<qint32> climate;
        for (const auto &r : project.engineries) {
            if (r->type == QLatin1String("TemperatureSensor") || r->type == QLatin1String("Thermoregulator"))
                climate.push_back(r->id);
        }
        for (const auto &g : project.groups) {
            if (g->kind == QLatin1String("Climate"))
                climate.push_back(g->id);
        }
        // Drops every state whose device part matches a climate device or group, leaving only what
        // the expected map describes.
        auto onOff = [&](const QVector<Variable> &states) {
            QVector<Variable> out;
            for (const Variable &v : states) {
                if (std::find(climate.begin(), climate.end(), qint32(v.getId() >> 8)) == climate.end())
                    out.append(v);
            }
            return out;
        };

        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--project"), writeFile(archive, QStringLiteral("demo.vrp")),
                           QStringLiteral("--climate-tick"), QStringLiteral("0")}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        // Waits for at least the expected count; climate channels arrive in the same snapshot and
        // are filtered out afterwards.
        QVERIFY(panel.waitForStates(expected.size()));
        QCOMPARE(panel.packets().at(0).project, archive);
        // The map iterates in key order, so this comparison relies on the snapshot arriving sorted
        // by identifier.
        const QStringList got = render(onOff(panel.states())).split(QLatin1Char(' '));
        QCOMPARE(got.size(), expected.size());
        int i = 0;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it, ++i) {
            // The key is split back into device (key >> 8) and channel (key & 0xFF) to build a
            // prefix such as "5:2=".
            const QString prefix = QStringLiteral("%1:%2=").arg(it.key() >> 8).arg(it.key() & 0xFF);
            QVERIFY2(got.at(i).startsWith(prefix), qPrintable(got.at(i) + " / " + prefix));
            if (it.value() != QLatin1String("*"))
                QCOMPARE(got.at(i), prefix + it.value());
        }
        // Climate channels are only checked for presence, one device or group at a time.
        for (const qint32 device : climate)
            QVERIFY2(render(panel.states()).contains(QStringLiteral("%1:").arg(device)),
                     qPrintable(render(panel.states())));
        // Channel 1 switches the device on, and its change is expected back on channel 2.
        panel.command(id(quint32(devices.front()), 1), boolean(true));
        QVERIFY(panel.waitForState(QStringLiteral("%1:2=true").arg(devices.front())));
    }

    // Without a project nothing is building state: no snapshot, and scenario lines go out as they
    // always did.
    void withoutProjectNoSnapshot()
    {
        Sim sim;
        QVERIFY(sim.start({QStringLiteral("--scenario"), QStringLiteral("-")}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        // With no project, INIT_ACK goes out without one and no snapshot follows.
        QVERIFY(sim.waitFor(QStringLiteral("INIT_ACK no project"), WaitMs));
        sim.send(QStringLiteral("set 5 2 bool true"));
        QVERIFY(panel.waitForPackets(2));
        QCOMPARE(panel.packets().at(0).type, quint32(Wire::INIT_ACK));
        // A scenario set on 5 2 is passed on even though no device is simulated.
        QCOMPARE(render(panel.packets().at(1).variables), QStringLiteral("5:2=true"));
        QVERIFY(sim.linesStarting(QStringLiteral("snapshot")).isEmpty());
        // No STATE line is printed, because without a project nothing is kept as building state.
        QVERIFY(sim.linesStarting(QStringLiteral("STATE")).isEmpty());
    }
};

// Builds a main that runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestSimBuilding)
#include "tst_simbuilding.moc"
