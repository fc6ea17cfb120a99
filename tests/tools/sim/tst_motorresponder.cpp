// The simulator's motors against a panel over real TCP: glent-sim runs a written project with a
// curtain, a roller shutter, a blind, a fan and a mechanics group; the panel side is a raw socket
// with the link's own decoder, so every reported value is seen in its order.

#include "LinkPanel.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Motor.h"
#include "SimPeer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent;
using LinkPanel::Panel;
using LinkPanel::render;
using LinkPanel::WaitMs;
using Synchronizer::Value;
using Synchronizer::Variable;
namespace Project = Logic::Project;

namespace {

constexpr quint32 CurtainId = 5, ShutterId = 6, BlindId = 7, FanId = 8, GroupId = 100;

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

Value integer(int n)
{
    Value v;
    v.SetInt(unsigned(n));
    return v;
}

template <class R> std::shared_ptr<R> record(qint32 deviceId, const char *type)
{
    auto r = std::make_shared<R>();
    r->id = deviceId;
    r->type = QString::fromLatin1(type);
    r->name = QString::fromLatin1(type);
    return r;
}

QByteArray building()
{
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 32;
    p.rootLocationId = 1;
    p.engineries = {record<Project::Motor>(CurtainId, "Curtain"),
                    record<Project::Motor>(ShutterId, "Shutter"), record<Project::Motor>(BlindId, "Blind"),
                    record<Project::EngineryData>(FanId, "Fan")};
    auto group = std::make_shared<Project::EngineryGroup>();
    group->id = GroupId;
    group->kind = QStringLiteral("Mechanics");
    group->members = {CurtainId, ShutterId, BlindId, FanId};
    p.groups = {group};
    return Project::ProjectWriter::write(p, p.formatNumber);
}

// The values one channel took, in order.
QStringList history(const Panel &panel, quint32 device, quint32 channel)
{
    const QString prefix = QStringLiteral("%1:%2=").arg(device).arg(channel);
    QStringList out;
    for (const QString &part : render(panel.states()).split(QLatin1Char(' '))) {
        if (part.startsWith(prefix))
            out.append(part.mid(prefix.size()));
    }
    return out;
}

// True when the numbers only grow (or only shrink) and there are at least `steps` of them.
bool monotonic(const QStringList &values, int direction, int steps)
{
    if (values.size() < steps)
        return false;
    for (int i = 1; i < values.size(); ++i) {
        if ((values[i].toInt() - values[i - 1].toInt()) * direction <= 0)
            return false;
    }
    return true;
}

} // namespace

class TestMotorResponder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;

    bool startWithPanel(SimPeer &sim, Panel &panel, const QStringList &extra = {})
    {
        if (!sim.start(QStringList{QStringLiteral("--project"), m_project} + extra) ||
            !panel.connectTo(sim.port()))
            return false;
        return panel.waitForStates(6 + 6 + 12 + 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("motors.vrp"));
        QFile file(m_project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(building());
    }

    // Each kind reports exactly the channels its panel object listens to: curtains and shutters
    // the travel, blinds also the slats, the group nothing.
    void snapshotHasTheChannelsOfEachKind()
    {
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        QVERIFY(sim.waitFor(QStringLiteral("building:"), WaitMs));
        QCOMPARE(sim.linesStarting(QStringLiteral("building:")).first(),
                 QStringLiteral(
                     "building: 4 devices, 1 groups, 5 simulated (Blind 1, Curtain 1, Fan 1, Mechanics 1, "
                     "Shutter 1), 25 feedback channels"));
        const QString travel = QStringLiteral("%1:1=false %1:2=true %1:4=false %1:5=false %1:7=true %1:9=0");
        const QString slats =
            QStringLiteral(" %1:11=false %1:12=false %1:14=false %1:15=false %1:17=true %1:19=0");
        QCOMPARE(render(panel.states()), travel.arg(CurtainId) + QLatin1Char(' ') + travel.arg(ShutterId) +
                                             QLatin1Char(' ') + travel.arg(BlindId) + slats.arg(BlindId) +
                                             QStringLiteral(" 8:2=false"));
    }

    // Close runs the motor to the end: closing and not stopped at once, the level rising step by
    // step, then closed, stopped and no longer closing. Open brings it back the same way.
    void travelsToEitherEnd_data()
    {
        QTest::addColumn<quint32>("device");
        QTest::newRow("curtain") << CurtainId;
        QTest::newRow("shutter") << ShutterId;
        QTest::newRow("blind") << BlindId;
    }

    void travelsToEitherEnd()
    {
        QFETCH(quint32, device);
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        panel.command(id(device, 3), boolean(true));
        QVERIFY(panel.waitForLast(device, 5, QStringLiteral("true")));
        QCOMPARE(panel.last(device, 4), QStringLiteral("false"));
        QCOMPARE(panel.last(device, 7), QStringLiteral("true"));
        QCOMPARE(panel.last(device, 2), QStringLiteral("false"));
        QStringList levels = history(panel, device, 9);
        QCOMPARE(levels.takeFirst(), QStringLiteral("0"));
        QVERIFY2(monotonic(levels, 1, 10), qPrintable(levels.join(',')));
        QCOMPARE(levels.last(), QStringLiteral("100"));
        QCOMPARE(history(panel, device, 4), (QStringList{"false", "true", "false"}));
        QVERIFY(sim.waitFor(QStringLiteral("MOTOR %1 closed").arg(device), WaitMs));

        panel.command(id(device, 0), boolean(true));
        QVERIFY(panel.waitForLast(device, 2, QStringLiteral("true")));
        QCOMPARE(panel.last(device, 9), QStringLiteral("0"));
        QCOMPARE(panel.last(device, 1), QStringLiteral("false"));
        QCOMPARE(panel.last(device, 5), QStringLiteral("false"));
        QCOMPARE(panel.last(device, 7), QStringLiteral("true"));
    }

    // A new direction reverses the motor mid-travel; stop leaves it part way, where a panel that
    // connects later finds it.
    void reversesAndStopsPartWay()
    {
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        panel.command(id(CurtainId, 3), boolean(true));
        QTRY_VERIFY_WITH_TIMEOUT(panel.last(CurtainId, 9).toInt() >= 40, WaitMs);
        panel.command(id(CurtainId, 0), boolean(true));
        QVERIFY(panel.waitForLast(CurtainId, 1, QStringLiteral("true")));
        QCOMPARE(panel.last(CurtainId, 4), QStringLiteral("false"));
        const int turnedAt = panel.last(CurtainId, 9).toInt();
        QTRY_VERIFY_WITH_TIMEOUT(panel.last(CurtainId, 9).toInt() <= turnedAt - 10, WaitMs);
        panel.command(id(CurtainId, 6), boolean(true));
        QVERIFY(panel.waitForLast(CurtainId, 7, QStringLiteral("true")));
        QVERIFY(sim.waitFor(QStringLiteral("MOTOR %1 stopped at").arg(CurtainId), WaitMs));
        QCOMPARE(panel.last(CurtainId, 1), QStringLiteral("false"));
        const int level =
            sim.linesStarting(QStringLiteral("MOTOR 5 stopped at")).last().section(' ', -1).toInt();
        QVERIFY2(level > 0 && level < turnedAt, qPrintable(QString::number(level)));

        Panel later;
        QVERIFY(later.connectTo(sim.port()));
        QVERIFY(later.waitForLast(CurtainId, 9, QString::number(level)));
        QCOMPARE(later.last(CurtainId, 7), QStringLiteral("true"));
        QCOMPARE(later.last(CurtainId, 2), QStringLiteral("false"));
        QCOMPARE(later.last(CurtainId, 5), QStringLiteral("false"));
        QCOMPARE(panel.last(CurtainId, 9), QString::number(level));
    }

    // The slats turn to either end with the angle as a signed INT; stop rotation holds them.
    void blindSlatsTurn()
    {
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        panel.command(id(BlindId, 13), boolean(true));
        QVERIFY(panel.waitForLast(BlindId, 15, QStringLiteral("true")));
        QCOMPARE(panel.last(BlindId, 19), QStringLiteral("90"));
        QCOMPARE(panel.last(BlindId, 14), QStringLiteral("false"));
        QCOMPARE(panel.last(BlindId, 17), QStringLiteral("true"));
        QVERIFY(monotonic(history(panel, BlindId, 19), 1, 8));

        panel.command(id(BlindId, 10), boolean(true));
        QVERIFY(panel.waitForLast(BlindId, 11, QStringLiteral("true")));
        QCOMPARE(panel.last(BlindId, 15), QStringLiteral("false"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.last(BlindId, 19).toInt() < 0, WaitMs);
        panel.command(id(BlindId, 16), boolean(true));
        QVERIFY(panel.waitForLast(BlindId, 17, QStringLiteral("true")));
        QCOMPARE(panel.last(BlindId, 11), QStringLiteral("false"));
        QVERIFY(sim.waitFor(QStringLiteral("MOTOR %1 turned to -").arg(BlindId), WaitMs));
        const int angle = panel.last(BlindId, 19).toInt();
        QVERIFY2(angle < 0 && angle > -90, qPrintable(QString::number(angle)));
        QCOMPARE(panel.last(BlindId, 9), QStringLiteral("0")); // the travel never moved
    }

    // The group's close all and stop all reach every motor among its members; the fan is left alone.
    void groupCommandsReachEveryMotor()
    {
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        panel.command(id(GroupId, 2), boolean(true));
        for (quint32 device : {CurtainId, ShutterId, BlindId})
            QVERIFY(panel.waitForLast(device, 4, QStringLiteral("true")));
        panel.command(id(GroupId, 4), boolean(true));
        for (quint32 device : {CurtainId, ShutterId, BlindId})
            QVERIFY(panel.waitForLast(device, 7, QStringLiteral("true")));
        for (quint32 device : {CurtainId, ShutterId, BlindId})
            QCOMPARE(panel.last(device, 4), QStringLiteral("false"));
        QCOMPARE(history(panel, FanId, 2), QStringList{"false"});
        QVERIFY(sim.linesStarting(QStringLiteral("STATE 100")).isEmpty());
        QVERIFY2(sim.errors().isEmpty(), qPrintable(sim.errors()));
    }

    // Commands a motor cannot follow are named on standard error and change nothing.
    void commandsAMotorRefuses_data()
    {
        QTest::addColumn<quint32>("identifier");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("curtain has no slats") << id(CurtainId, 13) << boolean(true) << "takes no command";
        QTest::newRow("feedback channel") << id(ShutterId, 9) << boolean(true) << "takes no command";
        QTest::newRow("INT for close") << id(BlindId, 3) << integer(1) << "expects BOOL";
        QTest::newRow("group channel 1") << id(GroupId, 1) << boolean(true) << "mechanics group takes";
    }

    void commandsAMotorRefuses()
    {
        QFETCH(quint32, identifier);
        QFETCH(Value, value);
        QFETCH(QString, reason);
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel));
        panel.command(identifier, value);
        QTRY_VERIFY_WITH_TIMEOUT(sim.errors().contains(reason), WaitMs);
        // A good command afterwards is the next thing the building reports.
        const int before = panel.states().size();
        panel.command(id(CurtainId, 3), boolean(true));
        QVERIFY(panel.waitForLast(CurtainId, 4, QStringLiteral("true")));
        QCOMPARE(render(panel.states().mid(before, 1)), QStringLiteral("5:4=true"));
    }

    // A connection that ends mid-travel stops the drive with it; the next panel's connection
    // takes the motor up where the building says it is and runs it to the end.
    void travelGoesOnUnderTheNextConnection()
    {
        SimPeer sim;
        Panel first;
        QVERIFY(startWithPanel(sim, first));
        first.command(id(ShutterId, 3), boolean(true));
        QTRY_VERIFY_WITH_TIMEOUT(first.last(ShutterId, 9).toInt() >= 20, WaitMs);
        first.close();
        QVERIFY(sim.waitFor(QStringLiteral("client disconnected"), WaitMs));

        Panel second;
        QVERIFY(second.connectTo(sim.port()));
        QVERIFY(second.waitForLast(ShutterId, 5, QStringLiteral("true")));
        QCOMPARE(second.last(ShutterId, 9), QStringLiteral("100"));
        QCOMPARE(second.last(ShutterId, 4), QStringLiteral("false"));
        QStringList levels = history(second, ShutterId, 9);
        QVERIFY2(levels.first().toInt() >= 20 && monotonic(levels, 1, 5), qPrintable(levels.join(',')));
    }

    // --echo answers only what no device owns: commands a motor followed are never echoed back.
    void echoLeavesMotorCommandsAlone()
    {
        SimPeer sim;
        Panel panel;
        QVERIFY(startWithPanel(sim, panel, {QStringLiteral("--echo")}));
        panel.command(id(CurtainId, 3), boolean(true));
        panel.command(id(77, 3), boolean(true));
        QVERIFY(panel.waitForState(QStringLiteral("77:3=true")));
        QVERIFY(panel.waitForLast(CurtainId, 5, QStringLiteral("true")));
        QVERIFY(!render(panel.states()).contains(QStringLiteral("5:3=")));
    }
};

QTEST_GUILESS_MAIN(TestMotorResponder)
#include "tst_motorresponder.moc"
