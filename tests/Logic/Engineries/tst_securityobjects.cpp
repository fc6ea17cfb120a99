// Fire, leakage and intrusion sensors and the alarm group: the decoding of their channels, when an
// alarm is raised (event line and the looping alarm of the real player, OpenAL on its null output),
// the group's flags in loopback mode, the commands the group sends against glent-sim over a real
// link, and the PIN check with its growing wait after wrong entries.

#include "SimPeer.h"

#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Security/AlarmObject.h"
#include "Logic/Engineries/Security/FireSensorObject.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Logic/Engineries/Security/LeakageSensorObject.h"
#include "Logic/Engineries/Security/PinCheck.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Media/Audio/VrelAudio.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Logic::Engineries::Security;
using Logic::Engineries::IEngineeringObject;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;

namespace {

Logic::Project::EngineryData record(qint32 id, const char *type)
{
    Logic::Project::EngineryData r;
    r.id = id;
    r.type = QString::fromLatin1(type);
    r.name = QString::fromLatin1(type);
    return r;
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

// The event lines the objects post, and the real sound player.
class Host : public Logic::Engineries::IObjectHost
{
public:
    Host() { audioOk = player.init(); }
    void addMessage(IEngineeringObject *object, const QString &text, const QDateTime &) override
    {
        lines.append(QStringLiteral("%1:%2").arg(object->devId()).arg(text));
    }
    void delMessage(IEngineeringObject *) override {}
    void requestRedraw() override {}
    Media::VrelAudioBase *audio() override { return &player; }

    Media::VrelAudio player;
    bool audioOk = false;
    QStringList lines;
};

qint64 &fakeNow()
{
    static qint64 now = 0;
    return now;
}

qint64 fakeClock()
{
    return fakeNow();
}

// One report on a channel: (channel, valid, value).
struct Report
{
    unsigned channel;
    bool valid;
    bool value;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Report>)

class TestSecurityObjects : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;
    std::unique_ptr<VrexManager> m_link;

    VrexManager &link()
    {
        m_link = std::make_unique<VrexManager>(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        return *m_link;
    }
    static void feed(Logic::Engineries::VrexObject &o, unsigned channel, bool valid, bool value)
    {
        Variable v(o.variableId(channel), boolean(value));
        if (!valid)
            v.setAttributes(0);
        o.ProcessVariable(v);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
    }

    void cleanup()
    {
        m_link.reset();
        m_options->setLoopback(true);
        PinCheck::setClock(nullptr);
        PinCheck::setProjectPin(QString());
    }

    // An intrusion sensor alarms exactly when it becomes both guarded and triggered, whichever comes
    // last; invalid reports change nothing.
    void intruderAlertsWhenGuardedAndTriggered_data()
    {
        QTest::addColumn<QVector<Report>>("reports");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<bool>("sounding");
        QTest::newRow("triggered, never guarded") << QVector<Report>{{3, true, true}} << 0 << false;
        QTest::newRow("guarded, then triggered") << QVector<Report>{{2, true, true}, {3, true, true}} << 1 << true;
        QTest::newRow("triggered, then guarded") << QVector<Report>{{3, true, true}, {2, true, true}} << 1 << true;
        QTest::newRow("triggered twice") << QVector<Report>{{2, true, true}, {3, true, true}, {3, true, true}} << 1
                                         << true;
        QTest::newRow("again after rest")
            << QVector<Report>{{2, true, true}, {3, true, true}, {3, true, false}, {3, true, true}} << 2 << true;
        QTest::newRow("invalid trigger") << QVector<Report>{{2, true, true}, {3, false, true}} << 0 << false;
        QTest::newRow("disarmed before trigger")
            << QVector<Report>{{2, true, true}, {2, true, false}, {3, true, true}} << 0 << false;
    }
    void intruderAlertsWhenGuardedAndTriggered()
    {
        QFETCH(QVector<Report>, reports);
        QFETCH(int, alerts);
        QFETCH(bool, sounding);
        m_options->setLoopback(false);
        Host host;
        {
            IntruderSensorObject sensor(record(31, "IntruderSensor"), link());
            sensor.setHost(&host);
            for (const Report &r : reports)
                feed(sensor, r.channel, r.valid, r.value);
            QCOMPARE(host.lines.size(), alerts);
            if (alerts)
                QCOMPARE(host.lines.first(), QStringLiteral("31:barEventsEngineryIntruderSensorEventTriggered"));
            if (host.audioOk)
                QCOMPARE(host.player.isPlaying(Media::VrelAudio::Alarm), sounding);
            sensor.kavitate();
            if (host.audioOk)
                QVERIFY(!host.player.isPlaying(Media::VrelAudio::Alarm));
        }
    }

    // Fire and leakage sensors: one event line and one alarm per going off; the acknowledgement stops
    // the sound (the sensor stays triggered); a sensor that goes while sounding lets the alarm go.
    void fireAndLeakageAlarmUntilAcknowledged()
    {
        m_options->setLoopback(false);
        Host host;
        if (!host.audioOk)
            QSKIP("OpenAL has no output here");
        FireSensorObject fire(record(41, "FireSensor"), link());
        auto leak = std::make_unique<LeakageSensorObject>(record(42, "LeakageSensor"), *m_link);
        fire.setHost(&host);
        leak->setHost(&host);
        QVERIFY(!fire.isValid());
        feed(fire, 0, true, true);
        feed(fire, 0, true, true);
        QVERIFY(fire.isValid() && fire.getAlarm());
        QCOMPARE(host.lines, QStringList{QStringLiteral("41:barEventsEngineryFireSensorEventTriggered")});
        QVERIFY(host.player.isPlaying(Media::VrelAudio::Alarm));
        feed(*leak, 0, true, true);
        fire.kavitate();
        QVERIFY2(host.player.isPlaying(Media::VrelAudio::Alarm), "the leakage alarm still holds the sound");
        QVERIFY(fire.getAlarm());
        leak.reset(); // a new project replaces the sensor while it sounds
        QVERIFY(!host.player.isPlaying(Media::VrelAudio::Alarm));
        feed(fire, 0, true, false);
        feed(fire, 0, true, true);
        QVERIFY2(host.player.isPlaying(Media::VrelAudio::Alarm), "a later alarm is silent");
        QCOMPARE(host.lines.size(), 3);
        QCOMPARE(host.lines.at(1), QStringLiteral("42:barEventsEngineryLeakageSensorEventTriggered"));
        fire.kavitate();
    }

    // Loopback: the group's flags follow its intrusion sensors (fire sensors do not count); the
    // demo loop pool holds the sensors only while they live.
    void loopbackGroupFollowsItsSensors()
    {
        m_options->setLoopback(true);
        VrexManager &l = link();
        auto a = QSharedPointer<IntruderSensorObject>::create(record(51, "IntruderSensor"), l);
        auto b = QSharedPointer<IntruderSensorObject>::create(record(52, "IntruderSensor"), l);
        auto f = QSharedPointer<FireSensorObject>::create(record(53, "FireSensor"), l);
        Logic::Project::EngineryGroup g;
        g.id = 90;
        g.kind = QStringLiteral("Alarm");
        AlarmObject group(g, {a, b, f}, l);
        QVERIFY(group.isValid() && a->isValid());
        QCOMPARE(group.intruderSensors().size(), 2);
        QVERIFY(group.hasIntruderSensors());
        QVERIFY(!group.isGuarded() && group.isUnguarded());
        a->guard();
        QVERIFY(!group.isGuarded() && !group.isUnguarded()); // partly armed
        b->guard();
        QVERIFY(group.isGuarded() && !group.isUnguarded());
        auto loose = std::make_unique<LeakageSensorObject>(record(54, "LeakageSensor"), l);
        const int pool = Logic::Engineries::AlertLoop::getPool()->poolSize();
        loose.reset();
        QCOMPARE(Logic::Engineries::AlertLoop::getPool()->poolSize(), pool - 1);

        AlarmObject empty(g, {}, l);
        QVERIFY(!empty.hasIntruderSensors() && !empty.isGuarded() && !empty.isUnguarded());
    }

    // With the controller the group's flags come only from its channels 1 and 3; an invalid report
    // keeps the value; an unknown channel is named in a warning.
    void controllerGroupFlags()
    {
        m_options->setLoopback(false);
        VrexManager &l = link();
        auto a = QSharedPointer<IntruderSensorObject>::create(record(61, "IntruderSensor"), l);
        Logic::Project::EngineryGroup g;
        g.id = 91;
        g.kind = QStringLiteral("Alarm");
        AlarmObject group(g, {a}, l);
        QVERIFY(!group.isValid());
        feed(*a, 2, true, true);
        QVERIFY(!group.isGuarded());
        feed(group, 1, true, true);
        feed(group, 3, true, false);
        QVERIFY(group.isValid() && group.isGuarded() && !group.isUnguarded());
        feed(group, 1, false, false);
        QVERIFY(!group.isValid() && group.isGuarded());
        QTest::ignoreMessage(QtWarningMsg, "AlarmObject undefined idx: 5");
        feed(group, 5, true, true);
    }

    // Five wrong PINs are free; then every entry is refused unseen for a wait that doubles with each
    // further wrong PIN; the right PIN after the wait clears the count.
    void wrongPinsMakeTheNextWait()
    {
        PinCheck::setProjectPin(QStringLiteral("2580"));
        fakeNow() = 1000;
        PinCheck::setClock(&fakeClock);
        for (int i = 0; i < PinCheck::FreeAttempts - 1; ++i)
            QCOMPARE(PinCheck::check(QStringLiteral("0000")), PinCheck::Wrong);
        QCOMPARE(PinCheck::remainingLockMs(), 0);
        QCOMPARE(PinCheck::check(QStringLiteral("1111")), PinCheck::Wrong);
        QCOMPARE(PinCheck::remainingLockMs(), PinCheck::LockBaseMs);
        QCOMPARE(PinCheck::check(QStringLiteral("2580")), PinCheck::Locked); // even the right one
        fakeNow() += PinCheck::LockBaseMs;
        QCOMPARE(PinCheck::check(QStringLiteral("2581")), PinCheck::Wrong);
        QCOMPARE(PinCheck::remainingLockMs(), 2 * PinCheck::LockBaseMs);
        fakeNow() += 2 * PinCheck::LockBaseMs;
        QCOMPARE(PinCheck::check(QStringLiteral("2580")), PinCheck::Accepted);
        QCOMPARE(PinCheck::failures(), 0);
        QCOMPARE(PinCheck::check(QStringLiteral("258")), PinCheck::Wrong);
        QCOMPARE(PinCheck::remainingLockMs(), 0);
        // The wait has a ceiling.
        for (int i = 0; i < 40; ++i) {
            fakeNow() += PinCheck::LockMaxMs;
            PinCheck::check(QStringLiteral("9999"));
        }
        QCOMPARE(PinCheck::remainingLockMs(), PinCheck::LockMaxMs);
        // A project without a PIN accepts nothing.
        PinCheck::setProjectPin(QString());
        QCOMPARE(PinCheck::check(QString()), PinCheck::Wrong);
    }

    // The sensor's own commands reach the controller: arm on 0, disarm on 1.
    void intruderCommandsReachTheController()
    {
        SimPeer sim;
        QVERIFY(sim.start());
        m_options->setLoopback(false);
        VrexManager &l = link();
        IntruderSensorObject sensor(record(71, "IntruderSensor"), l);
        l.start(QStringLiteral("127.0.0.1"), sim.port());
        QTRY_VERIFY_WITH_TIMEOUT(l.Connected(), 15000);
        sensor.guard();
        sensor.unguard();
        QVERIFY(sim.waitFor(QStringLiteral("COMMAND 71 1 true"), 15000));
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")),
                 (QStringList{QStringLiteral("COMMAND 71 0 true"), QStringLiteral("COMMAND 71 1 true")}));
    }
};

QTEST_MAIN(TestSecurityObjects)
#include "tst_securityobjects.moc"
