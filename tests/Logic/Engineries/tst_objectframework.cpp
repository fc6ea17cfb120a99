// The object framework against a real controller link: glent-sim on loopback speaks version 3,
// its scenario lines reach the objects, and the commands the objects send are printed by it.

#include "SimPeer.h"

#include "Logic/Engineries/DigitalGenericObject.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

using namespace Vrel::Glent;
using Logic::Engineries::DigitalGenericObject;
using Logic::Engineries::IEngineeringObject;
using Logic::Engineries::TypedEngineery;
using Logic::Engineries::VrexObject;
using Synchronizer::Value;
using Synchronizer::VrexManager;

namespace {

// A concrete on/off device that records what reached its decoder and exposes the send helpers.
class ProbeObject : public DigitalGenericObject
{
public:
    // Passes TypedEngineery::Fan as the type whatever the record holds, so every probe is an
    // on/off device in a known group.
    ProbeObject(const Logic::Project::EngineryData &record, VrexManager &link)
        : DigitalGenericObject(TypedEngineery::Fan, record, link)
    {
    }
    // No 3D control is needed here, so an empty pointer is returned.
    QSharedPointer<Logic::Controls::IEngineeringControl3D> getControl(ControlRecord) override { return {}; }
    // Notes each channel index before the base decoder runs, so a test can see which variables
    // reached which object even when decoding rejects the value.
    void processVariable(unsigned index, bool valid, const Value &value) override
    {
        indices << index;
        DigitalGenericObject::processVariable(index, valid, value);
    }
    using VrexObject::sendChartRequest;
    using VrexObject::sendInt;
    using VrexObject::sendString;
    using VrexObject::sendTemperature;
    // Channel indices in arrival order, one entry per delivered variable.
    QList<unsigned> indices;
};

// The id becomes the object's devId and the name reads "Fan <id>", so record(5) yields devId 5 and
// name "Fan 5".
Logic::Project::EngineryData record(qint32 id)
{
    Logic::Project::EngineryData r;
    r.id = id;
    r.type = QStringLiteral("Fan");
    r.name = QStringLiteral("Fan %1").arg(id);
    return r;
}

} // namespace

class TestObjectFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test locations, so the options object does not read
        // or write the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
        // Shared by every test to switch loopback; each test that turns loopback off turns it back
        // on before it returns.
        m_options = new System::CoreOptions(this);
    }

    // Type codes and their groups, including reserved and unknown codes.
    void groups_data()
    {
        // A group of -1 marks a type with no group; for those rows a debug message is expected.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("group");
        QTest::newRow("switching light") << 0 << int(IEngineeringObject::LIGHTING);
        QTest::newRow("fire sensor") << 6 << int(IEngineeringObject::ALARM);
        QTest::newRow("scenario") << 10 << int(IEngineeringObject::HANDLING);
        QTest::newRow("thermoregulator") << 14 << int(IEngineeringObject::CLIMATE);
        QTest::newRow("reserved 17") << 17 << int(IEngineeringObject::MULTIROOM);
        QTest::newRow("blind") << 20 << int(IEngineeringObject::MECHANICS);
        QTest::newRow("reserved 22") << 22 << int(IEngineeringObject::WATER);
        QTest::newRow("turnstile") << 24 << int(IEngineeringObject::ACCESS);
        QTest::newRow("alarm group") << 26 << int(IEngineeringObject::ALARM);
        QTest::newRow("mechanics group") << 30 << int(IEngineeringObject::MECHANICS);
        QTest::newRow("reserved 32") << 32 << int(IEngineeringObject::WATER);
        QTest::newRow("unknown 33") << 33 << -1;
        QTest::newRow("negative") << -5 << -1;
    }
    void groups()
    {
        QFETCH(int, type);
        QFETCH(int, group);
        // The expectation has to be registered before the call that logs, or the message fails the
        // test.
        if (group < 0)
            QTest::ignoreMessage(QtDebugMsg,
                                 qPrintable(QStringLiteral("Unknown group for type: %1").arg(type)));
        // The group is read both through the method and through the Qt property, which must agree.
        TypedEngineery object(type, 7, QStringLiteral("x"));
        QCOMPARE(object.group(), group);
        QCOMPARE(object.property("group").toInt(), group);

        // A bare object has no type: group() logs and gives -1, devId is all ones, and the icon is
        // the generic device one.
        IEngineeringObject plain;
        QTest::ignoreMessage(QtDebugMsg, "IEngineeringObject::group not implemented");
        QCOMPARE(plain.group(), -1);
        QCOMPARE(plain.devId(), 0xFFFFFFFFu);
        QCOMPARE(plain.icon(), QStringLiteral("qrc:/Icons/Device.svg"));
    }

    void temperatureEncoding_data()
    {
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<uint>("wire");
        QTest::newRow("298.15") << 298.15 << 29815u;
        QTest::newRow("295.45") << 295.45 << 29545u;
        // 273.155 times 100 is 27315.5, which the encoding rounds up to 27316.
        QTest::newRow("half up") << 273.155 << 27316u;
        QTest::newRow("zero") << 0.0 << 0u;
    }
    void temperatureEncoding()
    {
        QFETCH(double, kelvin);
        QFETCH(uint, wire);
        // Kelvin is sent as an integer in hundredths, e.g. 298.15 becomes 29815.
        const Value v = VrexObject::temperatureValue(kelvin);
        QCOMPARE(v.GetType(), Value::INT);
        QCOMPARE(v.GetInt(), wire);
    }

    void colorEncoding_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QList<uint>>("percent");
        QTest::newRow("white") << QColor(255, 255, 255) << QList<uint>{100, 100, 100};
        // Each channel is scaled from 0..255 to a percentage: 128 gives 50, 64 gives 25, 0 stays
        // 0.
        QTest::newRow("128,64,0") << QColor(128, 64, 0) << QList<uint>{50, 25, 0};
        // Alpha 10 is dropped; the struct still holds exactly three parts.
        QTest::newRow("alpha not sent") << QColor(0, 255, 1, 10) << QList<uint>{0, 100, 0};
    }
    void colorEncoding()
    {
        QFETCH(QColor, color);
        QFETCH(QList<uint>, percent);
        const Value v = VrexObject::colorValue(color);
        QCOMPARE(v.GetType(), Value::STRUCT);
        const Value::List parts = v.GetStruct();
        QCOMPARE(parts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(parts[i].GetType(), Value::INT);
            QCOMPARE(parts[i].GetInt(), percent[i]);
        }
    }

    void chartRequest()
    {
        // A UTC time makes startTime end in "Z" in the request.
        const QDateTime start(QDate(2024, 3, 1), QTime(12, 30, 0), Qt::UTC);
        // A count of 0 leaves the count key out, so only two keys appear.
        QJsonObject o = QJsonDocument::fromJson(VrexObject::chartRequest(start, 60.5, 0).toUtf8()).object();
        QCOMPARE(o.keys(), (QStringList{"startTime", "stepSize"}));
        QCOMPARE(o.value("startTime").toString(), QStringLiteral("2024-03-01T12:30:00Z"));
        QCOMPARE(o.value("stepSize").toDouble(), 60.5);

        const QString withCount = VrexObject::chartRequest(start, 3600, 24);
        // The JSON is compact, with no newlines or spaces, because it travels as one string value.
        QVERIFY(!withCount.contains(QLatin1Char('\n')) && !withCount.contains(QLatin1Char(' ')));
        o = QJsonDocument::fromJson(withCount.toUtf8()).object();
        QCOMPARE(o.keys().size(), 3);
        QVERIFY(o.value("count").isDouble());
        QCOMPARE(o.value("count").toInt(), 24);
    }

    // Loopback: nothing registered, nothing sent, the state is taken at once.
    void loopbackSetState()
    {
        // In loopback setState takes the value at once and emits changed once per call.
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        ProbeObject object(record(5), link);
        // Valid without any feedback, because loopback needs none.
        QVERIFY(object.isValid());
        QSignalSpy changed(&object, &IEngineeringObject::changed);
        object.setState(true);
        QVERIFY(object.state());
        QCOMPARE(changed.count(), 1);
        object.setState(false);
        QVERIFY(!object.state());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(object.devId(), 5u);
        QCOMPARE(object.name(), QStringLiteral("Fan 5"));
    }

    // With a controller: feedback is routed by the low 8 bits, invalid reports touch only the
    // validity, wrong types are logged and kept out, and commands travel with their encodings.
    void controllerLink()
    {
        // Controller mode: state now comes only from feedback.
        m_options->setLoopback(false);
        SimPeer sim;
        QVERIFY(sim.start());
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // Starting the link empties its registry: the objects register after it, as after a load.
        link.start(QStringLiteral("127.0.0.1"), sim.port());
        ProbeObject object(record(5), link);
        ProbeObject other(record(6), link);
        QSignalSpy changed(&object, &IEngineeringObject::changed);
        // QTRY polls while the event loop runs, so the TCP connection can complete.
        QTRY_VERIFY(link.Connected());

        sim.send(QStringLiteral("set 5 2 bool true")); // identifier 1282
        // On failure the message shows the simulator's printed lines, joined by "|".
        QTRY_VERIFY2(object.state(), qPrintable(sim.lines().join('|')));
        // Only channel 2 of device 5 arrived; device 6's object got nothing.
        QCOMPARE(object.indices, QList<unsigned>{2});
        QVERIFY(other.indices.isEmpty());
        QVERIFY(object.isValid());

        // An invalid report clears validity but keeps the last state.
        sim.send(QStringLiteral("invalid 5 2"));
        QTRY_VERIFY(!object.isValid());
        QVERIFY(object.state()); // kept
        sim.send(QStringLiteral("set 5 2 bool true"));
        QTRY_VERIFY(object.isValid());

        // An int on a bool channel is logged with type code 1 and its value is not applied.
        QTest::ignoreMessage(QtWarningMsg, "Incorrect value type: 1");
        const int before = changed.count();
        sim.send(QStringLiteral("set 5 2 int 0"));
        // changed is still emitted once for the rejected report, while the state stays on.
        QTRY_COMPARE(changed.count(), before + 1);
        QVERIFY(object.state());

        // Commands: the local state waits for the feedback.
        object.setState(false);
        // Off is sent as true on channel 0; the local state stays on until feedback arrives.
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 5 0 true")));
        QVERIFY(object.state());
        object.setState(true);
        // On is sent as true on channel 1.
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 5 1 true")));

        // Goes through the same encoding as temperatureValue, so 298.15 reaches the wire as 29815.
        object.sendTemperature(3, 298.15);
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 5 3 29815")));
        object.sendInt(4, 42);
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 5 4 42")));
        object.sendChartRequest(9, QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC), 60, 0);
        // The chart JSON is sent as a quoted string; stepSize 60 prints without a fraction.
        QVERIFY(
            sim.waitForLine(QStringLiteral("COMMAND 5 9 \"{\\\"startTime\\\":\\\"2024-03-01T00:00:00Z\\\","
                                           "\\\"stepSize\\\":60}\"")));
        // The link is stopped and loopback restored so the following tests start from the default.
        link.stop();
        m_options->setLoopback(true);
    }

    // A destroyed object leaves the link: what arrives for its channels afterwards is parked, not
    // handed to freed memory, and the object that takes the device over next gets it. This holds
    // also when the object goes while the packet that carries its variable is being delivered.
    void destroyedObjectLeavesLink()
    {
        m_options->setLoopback(false);
        // Turns on the link's debug category so that the "not registered" message is actually
        // emitted and ignoreMessage can match it.
        QLoggingCategory::setFilterRules(QStringLiteral("glent.link.debug=true"));
        SimPeer sim;
        QVERIFY(sim.start());
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        link.start(QStringLiteral("127.0.0.1"), sim.port());
        auto first = std::make_unique<ProbeObject>(record(5), link);
        auto second = std::make_unique<ProbeObject>(record(6), link);
        // Each constructed object registers itself with the link.
        QCOMPARE(link.registeredCount(), 2);
        QTRY_VERIFY(link.Connected());
        first.reset();
        second.reset();
        // Destruction removes the object from the registry.
        QCOMPARE(link.registeredCount(), 0);

        QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 5 2 not registered ");
        sim.send(QStringLiteral("set 5 2 bool true"));
        // A variable for an unregistered device is kept in the parked store, not dropped.
        QTRY_COMPARE(link.parkedCount(), 1);
        // A new object for device 5 picks up the parked value, which empties the store.
        ProbeObject again(record(5), link);
        QTRY_VERIFY_WITH_TIMEOUT(again.state(), 10000);
        QCOMPARE(again.indices, QList<unsigned>{2});
        QCOMPARE(link.parkedCount(), 0);

        // Device 5's feedback destroys device 6's object; 6's variable follows in the same packet.
        auto victim = std::make_unique<ProbeObject>(record(6), link);
        // The first variable in the packet changes device 5, and this handler destroys device 6's
        // object before its own variable is delivered.
        connect(&again, &IEngineeringObject::changed, this, [&] { victim.reset(); });
        QTest::ignoreMessage(QtDebugMsg, "Vrex: variable 6 2 not registered ");
        // Both sets travel in one packet, so they are delivered one after the other in a single
        // pass.
        sim.send(QStringLiteral("packet\nset 5 2 bool false\nset 6 2 bool true\nend"));
        QTRY_COMPARE(link.parkedCount(), 1);
        // The handler ran, so device 6's object is gone and its variable was parked.
        QVERIFY(!victim);
        // Disconnects before anything else changes, so the handler cannot touch victim again.
        disconnect(&again, &IEngineeringObject::changed, this, nullptr);
        // The successor for device 6 receives the variable that was parked while the packet was
        // delivered.
        ProbeObject successor(record(6), link);
        QTRY_VERIFY_WITH_TIMEOUT(successor.state(), 10000);
        QCOMPARE(successor.indices, QList<unsigned>{2});
        link.stop();
        m_options->setLoopback(true);
        // Restores the default logging rules so later tests see no link debug output.
        QLoggingCategory::setFilterRules(QString());
    }

    // An object that outlives its link neither unregisters from nor sends through freed memory.
    void objectOutlivesLink()
    {
        m_options->setLoopback(false);
        // The link is never started; registration works without a connection.
        auto link = std::make_unique<VrexManager>(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        auto object = std::make_unique<ProbeObject>(record(7), *link);
        QCOMPARE(link->registeredCount(), 1);
        // The link goes first while the object still holds a reference to it.
        link.reset();
        // Sending afterwards only logs a warning naming the device (7) and the channel (4).
        QTest::ignoreMessage(QtWarningMsg, "Command dropped, the link is gone: 7 4");
        object->sendInt(4, 1);
        // Destroying the object after its link must not unregister from the freed link.
        object.reset();
        m_options->setLoopback(true);
    }

private:
    // Owned by the test object through its Qt parent.
    System::CoreOptions *m_options = nullptr;
};

// Creates the application object and event loop that the link and signal tests need.
QTEST_MAIN(TestObjectFramework)
#include "tst_objectframework.moc"
