// The simulator's security devices over real TCP: glent-sim runs a written project with two
// intrusion sensors, a fire and a leakage sensor in one alarm group, and a lone intrusion sensor in
// a second group; the panel is a raw link socket. Arming and disarming are answered on the feedback
// channels with the group flags kept consistent (armed, disarmed, partly armed), the scenario's
// trigger and clear set sensors off, and a panel that reconnects finds the building as it left it.

#include "LinkPanel.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "SimPeer.h"
#include "TestEnv.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent;
using LinkPanel::Panel;
using Synchronizer::Value;
namespace Project = Logic::Project;

namespace {

enum : quint32 { DoorA = 21, MotionB = 22, Fire = 23, Leak = 24, Shed = 25, House = 90, Yard = 91 };

std::shared_ptr<Project::EngineryData> record(qint32 id, const char *type)
{
    auto r = std::make_shared<Project::EngineryData>();
    r->id = id;
    r->type = QString::fromLatin1(type);
    r->name = QString::fromLatin1(type);
    return r;
}

std::shared_ptr<Project::EngineryGroup> alarm(qint32 id, std::vector<qint32> members)
{
    auto g = std::make_shared<Project::EngineryGroup>();
    g->id = id;
    g->kind = QStringLiteral("Alarm");
    g->members = std::move(members);
    return g;
}

QByteArray building()
{
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 61;
    p.title = QStringLiteral("Guarded house");
    p.pin = QStringLiteral("2580");
    p.engineries = {record(DoorA, "IntruderSensor"), record(MotionB, "IntruderSensor"), record(Fire, "FireSensor"),
                    record(Leak, "LeakageSensor"), record(Shed, "IntruderSensor")};
    p.groups = {alarm(House, {DoorA, MotionB, Fire, Leak}), alarm(Yard, {Shed})};
    return Project::ProjectArchive::pack(Project::ProjectWriter::write(p, p.formatNumber));
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

quint32 id(quint32 device, quint32 channel)
{
    return device << 8 | channel;
}

} // namespace

class TestSecurityResponder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("house.vrp"));
        QFile f(m_project);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(building());
    }

    // The first snapshot: every sensor at rest and unguarded, every group disarmed.
    void startsDisarmedAndQuiet()
    {
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), m_project}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        QCOMPARE(LinkPanel::render(panel.packets().at(1).variables),
                 QStringLiteral("21:2=false 21:3=false 22:2=false 22:3=false 23:0=false 24:0=false 25:2=false "
                                "25:3=false 90:1=false 90:3=true 91:1=false 91:3=true"));
    }

    // A sensor armed alone makes its group partly armed; the group command arms the rest (and only
    // its own intrusion sensors); disarming one sensor makes it partly armed again; the group's
    // disarm clears all. Another group is never touched.
    void guardAnsweredWithConsistentGroupFlags()
    {
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), m_project}));
        Panel panel;
        QVERIFY(panel.connectTo(sim.port()));
        QVERIFY(panel.waitForPackets(2));
        const int snapshot = panel.states().size();

        panel.command(id(DoorA, 0), boolean(true));
        QVERIFY(panel.waitForLast(DoorA, 2, QStringLiteral("true")));
        QVERIFY(panel.waitForLast(House, 3, QStringLiteral("false")));
        QCOMPARE(panel.last(House, 1), QStringLiteral("false")); // partly armed: neither flag

        panel.command(id(House, 0), boolean(true));
        QVERIFY(panel.waitForLast(House, 1, QStringLiteral("true")));
        QCOMPARE(panel.last(MotionB, 2), QStringLiteral("true"));
        QCOMPARE(panel.last(House, 3), QStringLiteral("false"));
        for (const auto &v : panel.states().mid(snapshot)) // the yard was never reported again
            QVERIFY2((v.getId() >> 8) != Shed && (v.getId() >> 8) != Yard, qPrintable(LinkPanel::render({v})));

        panel.command(id(MotionB, 1), boolean(true));
        QVERIFY(panel.waitForLast(MotionB, 2, QStringLiteral("false")));
        QVERIFY(panel.waitForLast(House, 1, QStringLiteral("false")));
        QCOMPARE(panel.last(House, 3), QStringLiteral("false"));

        panel.command(id(House, 2), boolean(true));
        QVERIFY(panel.waitForLast(House, 3, QStringLiteral("true")));
        QCOMPARE(panel.last(DoorA, 2), QStringLiteral("false"));
        QCOMPARE(panel.last(House, 1), QStringLiteral("false"));

        // BOOL false is no command; a fire sensor takes none.
        const int before = panel.states().size();
        panel.command(id(House, 0), boolean(false));
        panel.command(id(Fire, 0), boolean(true));
        QVERIFY(sim.waitForError(QStringLiteral("takes no commands")));
        panel.command(id(Shed, 0), boolean(true));
        QVERIFY(panel.waitForLast(Yard, 1, QStringLiteral("true")));
        for (const auto &v : panel.states().mid(before))
            QVERIFY2((v.getId() >> 8) == Shed || (v.getId() >> 8) == Yard, qPrintable(LinkPanel::render({v})));
    }

    // trigger and clear set the alarm channel of each kind of sensor; the state outlives the
    // connection; a device that is no sensor is refused with a reason.
    void triggerAndClearSurviveReconnection()
    {
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), m_project}));
        {
            Panel panel;
            QVERIFY(panel.connectTo(sim.port()));
            QVERIFY(panel.waitForPackets(2));
            panel.command(id(House, 0), boolean(true));
            QVERIFY(panel.waitForLast(House, 1, QStringLiteral("true")));
            sim.send(QStringLiteral("trigger %1").arg(Fire));
            sim.send(QStringLiteral("trigger %1").arg(MotionB));
            sim.send(QStringLiteral("trigger %1").arg(Leak));
            sim.send(QStringLiteral("clear %1").arg(Leak));
            sim.send(QStringLiteral("trigger %1").arg(House));
            QVERIFY(sim.waitFor(QStringLiteral("STATE %1 0 false").arg(Leak), 15000));
            QVERIFY(panel.waitForLast(Fire, 0, QStringLiteral("true")));
            QVERIFY(panel.waitForLast(MotionB, 3, QStringLiteral("true")));
            QVERIFY(panel.waitForLast(Leak, 0, QStringLiteral("false")));
            QCOMPARE(sim.count(QStringLiteral("STATE %1 0 true").arg(Leak)), 1);
            QVERIFY(sim.waitForError(QStringLiteral("trigger %1 ignored").arg(House)));
            QVERIFY(sim.waitFor(QStringLiteral("STATE %1 0 true").arg(Fire), 15000));
            panel.close();
        }
        Panel again;
        QVERIFY(again.connectTo(sim.port()));
        QVERIFY(again.waitForPackets(2));
        const QString snapshot = LinkPanel::render(again.packets().at(1).variables);
        for (const char *expected : {"21:2=true", "22:2=true", "22:3=true", "23:0=true", "24:0=false", "90:1=true",
                                     "90:3=false"})
            QVERIFY2(snapshot.contains(QLatin1String(expected)), qPrintable(snapshot));
    }
};

QTEST_GUILESS_MAIN(TestSecurityResponder)
#include "tst_securityresponder.moc"
