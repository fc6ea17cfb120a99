// Curtains, shutters, blinds and the mechanics group: commands against glent-sim over a real link
// (it prints every command it receives), the decoding of their feedback channels, and their own
// motion in loopback mode.

#include "SimPeer.h"

#include "Logic/Bars/IBar.h"
#include "Logic/Engineries/DigitalGenericObject.h"
#include "Logic/Engineries/Mechanics/BlindObject.h"
#include "Logic/Engineries/Mechanics/CurtainObject.h"
#include "Logic/Engineries/Mechanics/MechanicsObject.h"
#include "Logic/Engineries/Mechanics/ShutterObject.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Logic::Engineries::Mechanics;
using Logic::Engineries::EngineeringObject;
using Logic::Engineries::GroupObject;
using Synchronizer::Value;
using Synchronizer::VrexManager;

namespace {

// Checks the curtains, shutters, blinds and the mechanics group in three ways: against glent-sim
// over a live link, comparing the COMMAND lines it prints; by feeding feedback straight into
// processVariable(index, valid, value) and reading the decoded state; and by letting the objects
// move on their own timers in loopback mode. Each test sets loopback through the shared
// CoreOptions before it builds an object, because what an object registers with the link depends
// on that mode at construction. Each test takes a fresh VrexManager from link(). The objects are
// locals of the test, so they are destroyed before cleanup() drops the link and restores loopback
// for the next test.
Logic::Project::EngineryData record(qint32 id, const char *type)
{
    Logic::Project::EngineryData r;
    r.id = id;
    r.type = QString::fromLatin1(type);
    r.name = QString::fromLatin1(type);
    return r;
}

// The id 100 is the device number that the group rows of commandsPerOperation expect, as in
// "COMMAND 100 0 true".
Logic::Project::EngineryGroup groupRecord()
{
    Logic::Project::EngineryGroup g;
    g.id = 100;
    g.kind = QStringLiteral("Mechanics");
    return g;
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

// SetInt takes an unsigned value, so a negative int goes over as its two's complement bit pattern;
// blindValidity passes -30 this way and expects rotationAngle() to read back -30.
Value integer(int n)
{
    Value v;
    v.SetInt(unsigned(n));
    return v;
}

using Op = std::function<void(QObject *)>;

// An on/off device, as a member of a group that is not a motor.
class Fan : public Logic::Engineries::DigitalGenericObject
{
public:
    // getControl returns a null pointer, so the fan has no 3D control;
    // groupSkipsMembersThatAreNotMotors uses it as a group member that is not a motor.
    Fan(const Logic::Project::EngineryData &r, VrexManager &link) : DigitalGenericObject(11, r, link) {}
    QSharedPointer<Logic::Controls::IEngineeringControl3D> getControl(ControlRecord) override { return {}; }
};

} // namespace

// Registers the std::function type with the meta-type system so that QTest::addColumn<Op> and
// QFETCH can store and return operations as test data.
Q_DECLARE_METATYPE(Op)

class TestMechanicsObjects : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;
    // Owns the manager of the running test; objects built with it must be destroyed before it is
    // replaced or reset.
    std::unique_ptr<VrexManager> m_link;

    VrexManager &link()
    {
        // Each call destroys the previous manager and makes a new one, so every test calls link()
        // once, before it builds its objects.
        m_link = std::make_unique<VrexManager>(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        return *m_link;
    }

private slots:
    void initTestCase()
    {
        // Test mode keeps whatever CoreOptions writes out of the user's standard locations.
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
    }

    void cleanup()
    {
        // Runs after each test function, when its local objects are already gone, so no object
        // outlives the link it registered with; loopback goes back to true as the default for the
        // next test.
        m_link.reset();
        m_options->setLoopback(true);
    }

    // Each operation sends its command channels, in order, as BOOL true.
    void commandsPerOperation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Op>("op");
        QTest::addColumn<QStringList>("commands");
        // Each wrapper turns a member-function pointer into an Op that casts the QObject with
        // qobject_cast; the cast gives null for an object of another class, so a row's kind must
        // fit its wrapper (blind() only on Blind rows). mech() serves curtain, shutter and blind
        // alike, since all three are MechObjects.
        auto mech = [](void (MechObject::*f)()) {
            return Op([f](QObject *o) { (qobject_cast<MechObject *>(o)->*f)(); });
        };
        auto blind = [](void (BlindObject::*f)()) {
            return Op([f](QObject *o) { (qobject_cast<BlindObject *>(o)->*f)(); });
        };
        auto group = [](void (MechanicsObject::*f)()) {
            return Op([f](QObject *o) { (qobject_cast<MechanicsObject *>(o)->*f)(); });
        };
        // Expected lines read "COMMAND <device> <channel> <value>": device 5 from record(5, ...),
        // the operation's command channel, and BOOL true.
        QTest::newRow("curtain open")
            << "Curtain" << mech(&MechObject::open) << QStringList{"COMMAND 5 0 true"};
        QTest::newRow("curtain close")
            << "Curtain" << mech(&MechObject::close) << QStringList{"COMMAND 5 3 true"};
        QTest::newRow("curtain stop")
            << "Curtain" << mech(&MechObject::stop) << QStringList{"COMMAND 5 6 true"};
        QTest::newRow("shutter close")
            << "Shutter" << mech(&MechObject::close) << QStringList{"COMMAND 5 3 true"};
        QTest::newRow("shutter stop")
            << "Shutter" << mech(&MechObject::stop) << QStringList{"COMMAND 5 6 true"};
        QTest::newRow("blind open") << "Blind" << mech(&MechObject::open) << QStringList{"COMMAND 5 0 true"};
        // A blind's stop sends two commands, and the list comparison also checks their order:
        // channel 6 for travel, then 16 for the slats.
        QTest::newRow("blind stop: travel then slats")
            << "Blind" << mech(&MechObject::stop) << QStringList{"COMMAND 5 6 true", "COMMAND 5 16 true"};
        QTest::newRow("blind rotate minus")
            << "Blind" << blind(&BlindObject::rotateMinus) << QStringList{"COMMAND 5 10 true"};
        QTest::newRow("blind rotate plus")
            << "Blind" << blind(&BlindObject::rotatePlus) << QStringList{"COMMAND 5 13 true"};
        // The group sends on its own id, 100, even with no members, and uses channels 0, 2 and 4
        // rather than the single motors' 0, 3 and 6.
        QTest::newRow("group open all")
            << "Mechanics" << group(&MechanicsObject::open) << QStringList{"COMMAND 100 0 true"};
        QTest::newRow("group close all")
            << "Mechanics" << group(&MechanicsObject::close) << QStringList{"COMMAND 100 2 true"};
        QTest::newRow("group stop all")
            << "Mechanics" << group(&MechanicsObject::stop) << QStringList{"COMMAND 100 4 true"};
    }

    void commandsPerOperation()
    {
        QFETCH(QString, kind);
        QFETCH(Op, op);
        QFETCH(QStringList, commands);
        // Controller mode must be set before the object is built, so that it talks to the link
        // instead of simulating.
        m_options->setLoopback(false);
        SimPeer sim;
        QVERIFY(sim.start());
        VrexManager &l = link();
        l.start(QStringLiteral("127.0.0.1"), sim.port());
        std::unique_ptr<QObject> object;
        if (kind == QLatin1String("Curtain"))
            object = std::make_unique<CurtainObject>(record(5, "Curtain"), l);
        else if (kind == QLatin1String("Shutter"))
            object = std::make_unique<ShutterObject>(record(5, "Shutter"), l);
        else if (kind == QLatin1String("Blind"))
            object = std::make_unique<BlindObject>(record(5, "Blind"), l);
        else
            object = std::make_unique<MechanicsObject>(groupRecord(), GroupObject::Members{}, l);
        // The operation runs only once the link reports that it is connected.
        QTRY_VERIFY(l.Connected());
        op(object.get());
        // Waits until the simulator has printed as many COMMAND lines as expected; on timeout the
        // message shows every line it printed, joined by '|'.
        QVERIFY2(sim.waitFor(QStringLiteral("COMMAND"), 10000, commands.size()),
                 qPrintable(sim.lines().join('|')));
        // Exact comparison of the whole list, so an extra or reordered command fails too.
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")), commands);
    }

    // With the controller each kind listens to its feedback channels; in loopback mode none.
    void registrations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loopback");
        QTest::addColumn<int>("registered");
        // Curtain and shutter register 6 feedback channels, the blind 12 and the group 3; in
        // loopback mode nothing registers.
        QTest::newRow("curtain") << "Curtain" << false << 6;
        QTest::newRow("shutter") << "Shutter" << false << 6;
        QTest::newRow("blind") << "Blind" << false << 12;
        QTest::newRow("group") << "Mechanics" << false << 3;
        QTest::newRow("curtain, loopback") << "Curtain" << true << 0;
        QTest::newRow("blind, loopback") << "Blind" << true << 0;
        QTest::newRow("group, loopback") << "Mechanics" << true << 0;
    }

    void registrations()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loopback);
        QFETCH(int, registered);
        // Registration happens in the constructor, so the mode has to be set first.
        m_options->setLoopback(loopback);
        VrexManager &l = link();
        std::unique_ptr<QObject> object;
        if (kind == QLatin1String("Curtain"))
            object = std::make_unique<CurtainObject>(record(5, "Curtain"), l);
        else if (kind == QLatin1String("Shutter"))
            object = std::make_unique<ShutterObject>(record(5, "Shutter"), l);
        else if (kind == QLatin1String("Blind"))
            object = std::make_unique<BlindObject>(record(5, "Blind"), l);
        else
            object = std::make_unique<MechanicsObject>(groupRecord(), GroupObject::Members{}, l);
        QCOMPARE(l.registeredCount(), registered);
        // Destroying the object must undo every registration it made with the link.
        object.reset();
        QCOMPARE(l.registeredCount(), 0);
    }

    // Feedback of curtains and shutters: valid values are taken, invalid reports clear only the
    // validity, a wrong type is logged and changes nothing; every report emits changed() once.
    void curtainDecoding_data()
    {
        QTest::addColumn<bool>("shutter");
        QTest::newRow("curtain") << false;
        QTest::newRow("shutter") << true;
    }

    void curtainDecoding()
    {
        QFETCH(bool, shutter);
        m_options->setLoopback(false);
        VrexManager &l = link();
        // A ShutterObject fits a CurtainObject pointer, so one decoding test serves both kinds.
        std::unique_ptr<CurtainObject> c = shutter ? std::make_unique<ShutterObject>(record(5, "Shutter"), l)
                                                   : std::make_unique<CurtainObject>(record(5, "Curtain"), l);
        QSignalSpy changed(c.get(), &CurtainObject::changed);
        QSignalSpy running(c.get(), &CurtainObject::runningChanged);
        // A curtain starts opened, a shutter knows nothing; neither is valid yet.
        QCOMPARE(c->IsOpened(), !shutter);
        QVERIFY(!c->isValid());

        // Channels 1 and 4 carry opening and closing, as in curtainRunningNeedsValidity; only
        // channel 4 gets true here, which makes the curtain closing.
        for (unsigned index : {1u, 4u, 7u})
            c->processVariable(index, true, boolean(index == 4));
        QVERIFY(c->isValid());
        QVERIFY(c->IsClosing() && c->running() && !c->IsOpening() && !c->IsStopped());
        c->processVariable(9, true, integer(35));
        QCOMPARE(c->ClosenessLevel(), 35);
        QCOMPARE(changed.count(), 4);
        // runningChanged fires with each of the four reports, even though running() changes only
        // once.
        QCOMPARE(running.count(), 4);

        // Invalid: the validity goes, the value stays.
        c->processVariable(4, false, Value());
        QVERIFY(!c->isValid());
        QVERIFY(!c->running());
        c->processVariable(4, true, boolean(true));
        QVERIFY(c->running());

        // Wrong types keep the state and still tell the listeners.
        QTest::ignoreMessage(QtWarningMsg, "Incorrect value type: 1");
        c->processVariable(4, true, integer(0));
        QVERIFY(c->IsClosing() && c->isValid());
        QTest::ignoreMessage(QtWarningMsg, "Incorrect value type: 2");
        c->processVariable(9, true, boolean(true));
        QCOMPARE(c->ClosenessLevel(), 35);
        // 8 = the 4 reports above + the invalid and the valid report on channel 4 + the 2 reports
        // of the wrong type.
        QCOMPARE(changed.count(), 8);

        c->processVariable(5, true, boolean(true));
        // Channel 5 true and channel 2 false make the curtain closed and not opened.
        c->processVariable(2, true, boolean(false));
        QVERIFY(c->IsClosed() && !c->IsOpened());
        c->processVariable(12, true, boolean(true)); // not a curtain channel: ignored, still told
        // 11 = 8 + the reports on channels 5, 2 and 12.
        QCOMPARE(changed.count(), 11);
    }

    // running() counts opening and closing only while they are valid.
    void curtainRunningNeedsValidity_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::addColumn<bool>("openingValid");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("closingValid");
        QTest::addColumn<bool>("running");
        QTest::newRow("opening, valid") << true << true << false << true << true;
        QTest::newRow("opening, invalid") << true << false << false << true << false;
        QTest::newRow("closing, valid") << false << true << true << true << true;
        QTest::newRow("closing, invalid") << false << true << true << false << false;
        QTest::newRow("neither") << false << true << false << true << false;
    }

    void curtainRunningNeedsValidity()
    {
        QFETCH(bool, opening);
        QFETCH(bool, openingValid);
        QFETCH(bool, closing);
        QFETCH(bool, closingValid);
        QFETCH(bool, running);
        m_options->setLoopback(false);
        CurtainObject c(record(5, "Curtain"), link());
        // Both channels first get a valid value; a later invalid report clears only that channel's
        // validity, so running() sees a true value that is no longer valid.
        c.processVariable(1, true, boolean(opening));
        c.processVariable(4, true, boolean(closing));
        if (!openingValid)
            c.processVariable(1, false, Value());
        if (!closingValid)
            c.processVariable(4, false, Value());
        QCOMPARE(c.running(), running);
    }

    // A blind is valid only when all eleven of its state channels are (the level does not count).
    void blindValidity_data()
    {
        QTest::addColumn<int>("missing");
        // The eleven state channels, one row for each missing channel, plus a row without the
        // level (channel 9), which must not affect validity.
        for (int index : {1, 2, 4, 5, 7, 11, 12, 14, 15, 17, 19})
            QTest::newRow(qPrintable(QStringLiteral("without %1").arg(index))) << index;
        QTest::newRow("without the level") << 9;
    }

    void blindValidity()
    {
        QFETCH(int, missing);
        m_options->setLoopback(false);
        BlindObject b(record(5, "Blind"), link());
        for (unsigned index : {1u, 2u, 4u, 5u, 7u, 11u, 12u, 14u, 15u, 17u})
            b.processVariable(index, unsigned(missing) != index, boolean(false));
        // Channel 19 holds the slat angle and is fed -30 through the unsigned integer helper.
        b.processVariable(19, missing != 19, integer(-30));
        b.processVariable(9, missing != 9, integer(10));
        QCOMPARE(b.isValid(), missing == 9);
        // With channel 19 invalid the angle is not checked.
        if (missing != 19)
            QCOMPARE(b.rotationAngle(), -30); // signed on the wire
    }

    // The blind's decoding: rotation counts as running; a wrong type is logged and kept out.
    void blindDecoding()
    {
        m_options->setLoopback(false);
        BlindObject b(record(5, "Blind"), link());
        QSignalSpy changed(&b, &BlindObject::changed);
        b.processVariable(14, true, boolean(true));
        // Channels 14 and 11 each make running() true on their own.
        QVERIFY(b.running());
        b.processVariable(14, true, boolean(false));
        b.processVariable(11, true, boolean(true));
        QVERIFY(b.running());
        b.processVariable(15, true, boolean(true));
        QTest::ignoreMessage(QtWarningMsg, "Incorrect value type: 4");
        Value text;
        text.SetString(QStringLiteral("90"));
        // A string on the angle channel is logged with its type code and leaves the angle at its
        // start value of 0.
        b.processVariable(19, true, text);
        QCOMPARE(b.rotationAngle(), 0);
        b.processVariable(2, true, boolean(true));
        QVERIFY(b.isOpened() && !b.isClosed());
        // 6 = one changed() for each of the six reports, the one of the wrong type included.
        QCOMPARE(changed.count(), 6);
    }

    // Loopback motion: 10 per 500 ms, the last step snapping to the end, then the motor stops.
    void loopbackMotion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QList<int>>("levels");
        // Steps of 10: 85 -> 95, then the next step would give 105 and snaps to 100; the shutter
        // at 5 reaches 0 in one step; the blind needs three steps from 70.
        QTest::newRow("curtain closes from 85") << "Curtain" << 85 << true << QList<int>{95, 100};
        QTest::newRow("shutter opens from 5") << "Shutter" << 5 << false << QList<int>{0};
        QTest::newRow("blind closes from 70") << "Blind" << 70 << true << QList<int>{80, 90, 100};
    }

    void loopbackMotion()
    {
        QFETCH(QString, kind);
        QFETCH(int, start);
        QFETCH(bool, closing);
        QFETCH(QList<int>, levels);
        m_options->setLoopback(true);
        std::unique_ptr<MechObject> m;
        if (kind == QLatin1String("Curtain"))
            m = std::make_unique<CurtainObject>(record(5, "Curtain"), link());
        else if (kind == QLatin1String("Shutter"))
            m = std::make_unique<ShutterObject>(record(5, "Shutter"), link());
        else
            m = std::make_unique<BlindObject>(record(5, "Blind"), link());
        // In loopback mode an object is valid and opened as soon as it is made, without any
        // report.
        QVERIFY(m->isValid());
        QVERIFY(m->isOpened() && !m->running());
        // processVariable sets the start level in loopback mode as well.
        m->processVariable(9, true, integer(start));
        QList<int> seen;
        // Records the level at every changed(); the first entry is the level at the start of the
        // motion, before any step.
        connect(m.get(), &MechObject::changed, this, [&] { seen.append(m->closenessLevel()); });
        closing ? m->close() : m->open();
        QVERIFY(m->running());
        // Waits for the timer steps to run out and the motor to stop itself.
        QTRY_VERIFY_WITH_TIMEOUT(!m->running(), 10000);
        QCOMPARE(seen.first(), start); // the start itself
        QCOMPARE(seen.mid(1), levels);
        QCOMPARE(closing ? m->isClosed() : m->isOpened(), true);
    }

    // Loopback slats: 75 -> 85 -> 90 towards plus; stop halts both movements at once.
    void loopbackRotation()
    {
        m_options->setLoopback(true);
        BlindObject b(record(5, "Blind"), link());
        b.processVariable(19, true, integer(75));
        QList<int> angles;
        connect(&b, &BlindObject::changed, this, [&] { angles.append(b.rotationAngle()); });
        b.rotatePlus();
        QTRY_VERIFY_WITH_TIMEOUT(!b.running(), 10000);
        // 75 -> 85, then 95 would pass the limit, so the angle stops at 90.
        QCOMPARE(angles, (QList<int>{75, 85, 90}));
        // The same limit holds on the minus side: -85 stepped minus gives -90.
        QCOMPARE(BlindObject::stepAngle(-85, BlindObject::RotatingMinus), -90);

        b.rotateMinus();
        b.close();
        // Slats and travel run together until both have left their start values.
        QTRY_VERIFY_WITH_TIMEOUT(b.rotationAngle() < 90 && b.closenessLevel() > 0, 10000);
        b.stop();
        QVERIFY(!b.running());
        // After stop() both simulated movements are cleared at once.
        QCOMPARE(b.demoMotion(), 0);
        QCOMPARE(b.demoRotation(), 0);
    }

    // The group drives its motors in loopback mode and leaves out members that are not motors.
    void groupSkipsMembersThatAreNotMotors()
    {
        m_options->setLoopback(true);
        VrexManager &l = link();
        auto curtain = QSharedPointer<CurtainObject>::create(record(5, "Curtain"), l);
        auto fan = QSharedPointer<Fan>::create(record(6, "Fan"), l);
        auto blind = QSharedPointer<BlindObject>::create(record(7, "Blind"), l);
        QTest::ignoreMessage(QtDebugMsg, "MechanicsObject: member is not a motor, skipped: 6");
        // The fan and the null pointer are both left out; only the fan is logged, so a null member
        // is skipped silently.
        MechanicsObject group(
            groupRecord(), GroupObject::Members{curtain, fan, QSharedPointer<EngineeringObject>(), blind}, l);
        QCOMPARE(group.motors().size(), 2);
        QVERIFY(group.isValid());
        group.close();
        QVERIFY(curtain->running() && blind->running());
        // The group's close reaches only the motors; the fan's state is untouched.
        QVERIFY(!fan->state());
        group.stop();
        QVERIFY(!curtain->running() && !blind->running());
        const QSharedPointer<Logic::Bars::IBar> bar = group.getBar();
        QVERIFY(bar);
        QCOMPARE(bar->resName(), QStringLiteral("MechanicsSideBar"));
    }

    // The group sums its motors up for its side bar: a motor runs, all open, all closed, the mean
    // closeness; it tells of every change of a member. Motors not valid are left out.
    void groupSummarisesItsMotors()
    {
        m_options->setLoopback(true);
        VrexManager &l = link();
        auto curtain = QSharedPointer<CurtainObject>::create(record(5, "Curtain"), l);
        auto shutter = QSharedPointer<ShutterObject>::create(record(6, "Shutter"), l);
        MechanicsObject group(groupRecord(), GroupObject::Members{curtain, shutter}, l);
        // Both motors start opened in loopback mode, so the group starts all opened with a mean
        // closeness of 0.
        QVERIFY(group.allOpened() && !group.allClosed() && !group.running());
        QCOMPARE(group.closenessLevel(), 0);
        QSignalSpy changed(&group, &MechanicsObject::changed);
        curtain->close();
        QVERIFY(group.running());
        QTRY_VERIFY_WITH_TIMEOUT(curtain->isClosed() && !curtain->running(), 20000);
        // The curtain closes from 0 in ten steps of 10, and the group emits changed() for each
        // step.
        QVERIFY(changed.count() >= 10); // one per step of the curtain
        QVERIFY(!group.allOpened() && !group.allClosed() && !group.running());
        // The mean of the curtain at 100 and the shutter at 0: (100 + 0) / 2 = 50.
        QCOMPARE(group.closenessLevel(), 50);
        shutter->close();
        QTRY_VERIFY_WITH_TIMEOUT(shutter->isClosed() && !shutter->running(), 20000);
        QVERIFY(group.allClosed() && !group.allOpened());
        QCOMPARE(group.closenessLevel(), 100);

        // With a controller that has reported nothing yet, no motor counts.
        m_options->setLoopback(false);
        auto silent = QSharedPointer<CurtainObject>::create(record(8, "Curtain"), l);
        MechanicsObject waiting(groupRecord(), GroupObject::Members{silent}, l);
        QVERIFY(!silent->isValid());
        // The only member is not valid, so none counts: every flag is false and the mean closeness
        // is 0.
        QVERIFY(!waiting.allOpened() && !waiting.allClosed() && !waiting.running());
        QCOMPARE(waiting.closenessLevel(), 0);
    }
};

// The test needs no GUI, so it runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestMechanicsObjects)
#include "tst_mechanicsobjects.moc"
