// The simulator's climate rooms over real TCP: glent-sim runs a written project with one room (two
// sensors, a thermoregulator, a fan and a heated floor in a climate group) and a second room with a
// lone sensor; the panel is the link's own manager. The simulator's printed STATE lines tell what the
// building did, in order; the panel's receivers show that the same values reached it.

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Thermoregulator.h"
#include "SimPeer.h"
#include "Synchronizer/IVariableProcessor.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;
namespace Project = Logic::Project;

namespace {

constexpr int WaitMs = 15000;
enum : quint32 { SensorA = 11, SensorB = 12, Regulator = 13, FanId = 14, Floor = 15, LoneSensor = 16 };
enum : quint32 { Room = 100, Hall = 101 };

template <class R> std::shared_ptr<R> record(qint32 id, const char *type)
{
    auto r = std::make_shared<R>();
    r->id = id;
    r->type = QString::fromLatin1(type);
    r->name = QString::fromLatin1(type);
    return r;
}

std::shared_ptr<Project::ClimateGroup> room(qint32 id, std::vector<qint32> members)
{
    auto g = std::make_shared<Project::ClimateGroup>();
    g->id = id;
    g->kind = QStringLiteral("Climate");
    g->members = std::move(members);
    g->hasTemperature = true;
    return g;
}

QByteArray house()
{
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 41;
    p.title = QStringLiteral("Climate house");
    p.engineries = {record<Project::EngineryData>(SensorA, "TemperatureSensor"),
                    record<Project::EngineryData>(SensorB, "TemperatureSensor"),
                    record<Project::Thermoregulator>(Regulator, "Thermoregulator"),
                    record<Project::EngineryData>(FanId, "Fan"),
                    record<Project::EngineryData>(Floor, "HeatedFloor"),
                    record<Project::EngineryData>(LoneSensor, "TemperatureSensor")};
    p.groups = {room(Room, {SensorA, SensorB, Regulator, FanId, Floor}), room(Hall, {LoneSensor})};
    return Project::ProjectArchive::pack(Project::ProjectWriter::write(p, p.formatNumber));
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

Value text(const char *s)
{
    Value v;
    v.SetString(QString::fromUtf8(s));
    return v;
}

Value integer(quint32 n)
{
    Value v;
    v.SetInt(n);
    return v;
}

// The panel's receivers: the last value of every channel that reached it.
class Receiver : public Synchronizer::IVariableProcessor
{
public:
    void ProcessVariable(const Variable &variable) override
    {
        last[variable.getId()] = variable.isValid() && variable.getVal().typeIs(Value::INT)
                                     ? QString::number(variable.getVal().GetInt())
                                 : variable.isValid() && variable.getVal().typeIs(Value::BOOL)
                                     ? QString::fromLatin1(variable.getVal().GetBool() ? "true" : "false")
                                     : QStringLiteral("invalid");
    }
    QMap<quint32, QString> last;
};

// A STATE line split into device, channel and value text.
struct State
{
    quint32 device = 0;
    quint32 channel = 0;
    QString value;
};

QVector<State> states(SimPeer &sim)
{
    QVector<State> out;
    for (const QString &line : sim.linesStarting(QStringLiteral("STATE "))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() >= 4)
            out.append({parts[1].toUInt(), parts[2].toUInt(), parts[3]});
    }
    return out;
}

} // namespace

class TestClimateResponder : public QObject
{
    Q_OBJECT

private:
    // Starts a simulator on the house (with the extra options) and connects the panel to it.
    bool startHouse(SimPeer &sim, const QStringList &options)
    {
        QStringList args{QStringLiteral("--project"), m_project};
        args += options;
        if (!sim.start(args))
            return false;
        m_link.reset(new VrexManager(VrexManager::PROTOCOL_V3, nullptr, 2000, true));
        // A project in INIT_ACK empties the link's registry (a panel builds its objects anew): the
        // receivers register then, before the snapshot that follows it is handed out.
        QObject::connect(m_link.data(), &VrexManager::projectLoaded, m_link.data(), [this] {
            for (quint32 device : {quint32(SensorA), quint32(SensorB), quint32(Regulator), quint32(FanId),
                                   quint32(Floor), quint32(LoneSensor), quint32(Room), quint32(Hall)})
                for (quint32 channel = 0; channel < 25; ++channel)
                    m_link->RegisterEngObject(device << 8 | channel, &m_receiver);
        });
        m_link->start(QStringLiteral("127.0.0.1"), sim.port());
        return QTest::qWaitFor([this] { return m_link->Connected(); }, WaitMs);
    }

    void command(quint32 device, quint32 channel, const Value &value)
    {
        m_link->SendVariable(Variable(device << 8 | channel, value));
    }

    bool panelHas(quint32 device, quint32 channel, const QString &value)
    {
        return QTest::qWaitFor([&] { return m_receiver.last.value(device << 8 | channel) == value; }, WaitMs);
    }

    QTemporaryDir m_dir;
    QString m_project;
    System::CoreOptions *m_options = nullptr;
    QScopedPointer<VrexManager> m_link;
    Receiver m_receiver;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("climate.vrp"));
        QFile file(m_project);
        const QByteArray bytes = house();
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    void cleanup()
    {
        m_link.reset();
        m_receiver.last.clear();
    }

    // Each group command is answered on the group's feedback channel and passed on to the members
    // of the kind it concerns, on their own channels.
    void groupCommands_data()
    {
        QTest::addColumn<quint32>("channel");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QStringList>("expected"); // STATE lines, in order
        QTest::newRow("thermoregulator on") << 1u << boolean(true) << QStringList{"100 3 true", "13 2 true"};
        QTest::newRow("thermoregulator off")
            << 2u << boolean(true) << QStringList{"100 3 false", "13 2 false"};
        QTest::newRow("target 21.5 °C") << 5u << integer(29465) << QStringList{"100 6 29465", "13 4 29465"};
        QTest::newRow("no target") << 5u << integer(0) << QStringList{"100 6 0", "13 4 0"};
        QTest::newRow("preset") << 7u << integer(3) << QStringList{"100 8 3", "13 6 3"};
        QTest::newRow("mode") << 9u << integer(2) << QStringList{"100 10 2", "13 8 2"};
        QTest::newRow("fan speed") << 11u << integer(4) << QStringList{"100 12 4", "13 10 4"};
        QTest::newRow("louver") << 13u << integer(5) << QStringList{"100 14 5", "13 12 5"};
        QTest::newRow("heated floor on") << 15u << boolean(true) << QStringList{"100 17 true", "15 2 true"};
        QTest::newRow("heated floor off")
            << 16u << boolean(true) << QStringList{"100 17 false", "15 2 false"};
        QTest::newRow("fan on") << 19u << boolean(true) << QStringList{"100 21 true", "14 2 true"};
        QTest::newRow("fan off") << 20u << boolean(true) << QStringList{"100 21 false", "14 2 false"};
    }

    void groupCommands()
    {
        QFETCH(quint32, channel);
        QFETCH(Value, value);
        QFETCH(QStringList, expected);
        SimPeer sim;
        QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("0")}));
        const int before = sim.count(QStringLiteral("STATE "));
        command(Room, channel, value);
        QVERIFY(sim.waitFor(QStringLiteral("STATE "), WaitMs, before + expected.size()));
        QStringList got = sim.linesStarting(QStringLiteral("STATE ")).mid(before, expected.size());
        for (QString &line : got)
            line.remove(0, 6);
        QCOMPARE(got, expected);
        for (const QString &line : expected) {
            const QStringList p = line.split(QLatin1Char(' '));
            QVERIFY2(panelHas(p[0].toUInt(), p[1].toUInt(), p[2]), qPrintable(line));
        }
        QVERIFY2(sim.errors().isEmpty(), qPrintable(sim.errors()));
    }

    // Commands the climate family does not follow are named on standard error and change nothing;
    // BOOL false on a switch is no command at all.
    void refusals_data()
    {
        QTest::addColumn<quint32>("device");
        QTest::addColumn<quint32>("channel");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("complaint"); // empty: silently ignored
        QTest::newRow("sensor") << quint32(SensorA) << 3u << boolean(true) << "takes no commands";
        QTest::newRow("thermoregulator") << quint32(Regulator) << 2u << boolean(true) << "takes no commands";
        QTest::newRow("history request not a text") << quint32(Room) << 23u << integer(1) << "a chart request is a STRING";
        QTest::newRow("history request without a start") << quint32(SensorA) << 1u << text("{\"stepSize\":60}") << "needs \"startTime\"";
        QTest::newRow("feedback channel") << quint32(Room) << 3u << boolean(true) << "takes commands on";
        QTest::newRow("switch given INT") << quint32(Room) << 19u << integer(1) << "expects BOOL true";
        QTest::newRow("setting given BOOL") << quint32(Room) << 7u << boolean(true) << "expects an INT";
        QTest::newRow("switch false") << quint32(Room) << 19u << boolean(false) << QString();
    }

    void refusals()
    {
        QFETCH(quint32, device);
        QFETCH(quint32, channel);
        QFETCH(Value, value);
        QFETCH(QString, complaint);
        SimPeer sim;
        QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("0")}));
        const int before = sim.count(QStringLiteral("STATE "));
        command(device, channel, value);
        // A marker command after it: once its answer is printed, the one before was handled.
        command(Room, 19, boolean(true));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 14 2 true")));
        if (complaint.isEmpty())
            QVERIFY2(sim.errors().isEmpty(), qPrintable(sim.errors()));
        else
            QVERIFY(sim.waitForError(complaint));
        QCOMPARE(sim.linesStarting(QStringLiteral("STATE ")).mid(before),
                 QStringList({"STATE 100 21 true", "STATE 14 2 true"}));
    }

    // A fan or heated floor switched on its own moves its room's channel along; a group command
    // that only repeats the state changes nothing more.
    void memberSwitchesFollowed()
    {
        SimPeer sim;
        QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("0")}));
        command(FanId, 1, boolean(true));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 100 21 true")));
        QVERIFY(panelHas(Room, 21, QStringLiteral("true")));
        command(Floor, 1, boolean(true));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 100 17 true")));
        command(Floor, 0, boolean(true));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 100 17 false")));
        QVERIFY(panelHas(Room, 17, QStringLiteral("false")));
        QCOMPARE(sim.count(QStringLiteral("STATE 100 21")), 1);
    }

    // The thermal model: every room reports the mean of its valid sensors after every change; the
    // sensors of a room whose thermoregulator is on walk to its target; the others wander between
    // 5 and 35 °C. Thirty ticks are watched.
    void thermalModel()
    {
        SimPeer sim;
        QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("100"),
                                 QStringLiteral("--seed"), QStringLiteral("7")}));
        command(Room, 5, integer(30315)); // 30 °C, well above where the sensors start
        command(Room, 1, boolean(true));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 13 2 true")));
        const int start = states(sim).size();
        QVERIFY(QTest::qWaitFor([&] { return sim.count(QStringLiteral("STATE 16 0")) >= 30; }, 60000));

        // The snapshot is not printed: each sensor's first STATE line is where it was.
        QMap<quint32, qint64> sensors;
        qint64 firstA = -1;
        int roomReports = 0;
        int hallReports = 0;
        const QVector<State> all = states(sim);
        for (int i = 0; i < all.size(); ++i) {
            const State &s = all[i];
            if (s.channel != 0)
                continue;
            const qint64 t = s.value.toLongLong();
            if (s.device < Room) {
                QVERIFY2(t >= 27815 && t <= 30815, qPrintable(s.value));
                // After the thermoregulator went on, its room heads for the target, never past it.
                if (i >= start && s.device != LoneSensor && sensors.contains(s.device))
                    QVERIFY2(t > sensors[s.device] && t <= 30315, qPrintable(s.value));
                if (s.device == SensorA && firstA < 0)
                    firstA = t;
                sensors[s.device] = t;
            } else if (s.device == Room && sensors.contains(SensorA) && sensors.contains(SensorB)) {
                ++roomReports;
                const double mean = (sensors[SensorA] + sensors[SensorB]) / 2.0;
                QVERIFY2(std::abs(s.value.toDouble() - mean) <= 0.5, qPrintable(s.value));
            } else if (s.device == Hall && sensors.contains(LoneSensor)) {
                ++hallReports;
                QCOMPARE(t, sensors[LoneSensor]);
            }
        }
        QVERIFY(roomReports >= 20);
        QVERIFY(hallReports >= 1);
        QVERIFY(sensors[SensorA] > firstA);
        QVERIFY(
            panelHas(Room, 0,
                     QString::number((sensors[SensorA] + sensors[SensorB] + 1) / 2))); // what the panel sees
    }

    // The same seed gives the same walk.
    void seeded()
    {
        QStringList walks[2];
        for (QStringList &walk : walks) {
            SimPeer sim;
            QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("50"),
                                     QStringLiteral("--seed"), QStringLiteral("3")}));
            QVERIFY(sim.waitFor(QStringLiteral("STATE 16 0"), WaitMs, 12));
            walk = sim.linesStarting(QStringLiteral("STATE 16 0")).mid(0, 12);
            m_link.reset();
        }
        QCOMPARE(walks[0], walks[1]);
    }

    // A sensor reported invalid drops out of its room's mean; with none valid the room is invalid,
    // and a valid report brings it back.
    void invalidSensors()
    {
        SimPeer sim;
        QVERIFY(startHouse(sim, {QStringLiteral("--climate-tick"), QStringLiteral("100")}));
        sim.send(QStringLiteral("set 11 0 int 29000"));
        sim.send(QStringLiteral("invalid 12 0"));
        QVERIFY(panelHas(SensorB, 0, QStringLiteral("invalid")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QString room = m_receiver.last.value(Room << 8);
                return room != QLatin1String("invalid") && room == m_receiver.last.value(SensorA << 8);
            },
            WaitMs));
        sim.send(QStringLiteral("invalid 11 0"));
        QVERIFY(sim.waitForLine(QStringLiteral("STATE 100 0 invalid")));
        QVERIFY(panelHas(Room, 0, QStringLiteral("invalid")));
        sim.send(QStringLiteral("set 12 0 int 29515"));
        QVERIFY(QTest::qWaitFor([&] { return m_receiver.last.value(Room << 8) != QLatin1String("invalid"); },
                                WaitMs));
    }
};

QTEST_GUILESS_MAIN(TestClimateResponder)
#include "tst_climateresponder.moc"
