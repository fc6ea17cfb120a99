// The climate objects: their decoding rules as tables, their loopback behaviour, and their commands
// and feedback against the real simulator (glent-sim running the same written project over TCP).

#include "SimPeer.h"

#include "Logic/Controls/Climate/TemperatureRamp.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/FanObject.h"
#include "Logic/Engineries/Climate/HeatedFloorObject.h"
#include "Logic/Engineries/Climate/TemperatureMean.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Engineries/Climate/ThermoOptions.h"
#include "Logic/Engineries/Climate/ThermoregulatorObject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Thermoregulator.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Logic::Engineries::Climate;
using Logic::Controls::Climate::TemperatureRamp;
using Logic::Engineries::EngineeringObject;
using Logic::Engineries::GroupObject;
using Synchronizer::Value;
using Synchronizer::VrexManager;
namespace Project = Logic::Project;

// Registers the vector of readings with Qt's meta-type system, so that mean_data can use it as a
// QTest data column and mean can QFETCH it.
Q_DECLARE_METATYPE(QVector<TemperatureReading>)

namespace {

// Fixed ids used by the device records, the room's member list and the simulator's project. Room
// (100) is the id that appears in the simulator's COMMAND and STATE lines, and SensorA (11) is the
// id in the "invalid 11 0" message.
enum : qint32 { SensorA = 11, SensorB = 12, Regulator = 13, FanId = 14, Floor = 15, Room = 100 };

// Used for temperatures sent in hundredths of a kelvin and for option numbers. For example,
// integer(29415) is expected to read back as 294.15 K with its valid flag set.
Value integer(quint32 n)
{
    Value v;
    v.SetInt(n);
    return v;
}

// Used for on/off channels. On a temperature or preset channel, the tables use it to provoke the
// wrong-type warning.
Value boolean(bool b)
{
    Value v;
    v.SetBool(b);
    return v;
}

// Gives a channel a value of the wrong type. The string "{" gives the chart channel a reply that
// is not valid JSON.
Value text(const char *s)
{
    Value v;
    v.SetString(s);
    return v;
}

// Builds a minimal device record whose name is copied from its type.
Project::EngineryData device(qint32 id, const char *type)
{
    Project::EngineryData r;
    r.id = id;
    r.type = QString::fromLatin1(type);
    r.name = r.type;
    return r;
}

// The room group and the thermoregulator record both share this thermostat. Both therefore clamp
// targets to 283.15–303.15 K and list three presets, two modes, two fan speeds and no louvers.
Project::ClimateGroup::Thermostat thermostat()
{
    Project::ClimateGroup::Thermostat t;
    t.target.present = true;
    t.target.minimum = 283.15; // 10 °C
    t.target.maximum = 303.15; // 30 °C
    t.target.step = 0.5;
    t.presets.present = true;
    // ThermoOptions does not know "Turbo". The options test expects it to be dropped with a debug
    // message, which leaves two presets.
    t.presets.names = QStringList{"Auto", "Night", "Turbo"};
    t.modes.present = true;
    t.modes.names = QStringList{"Cooling", "Heating"};
    t.fanSpeeds.present = true;
    t.fanSpeeds.names = QStringList{"Low", "High"};
    // With no louver list, a louver report or command leaves the room's louver at -1. Both the
    // "louver, list absent" row and the controller test rely on this.
    t.louvers.present = false;
    return t;
}

// Builds a room group that lists all five devices. Passing false for the thermoregulator lets the
// table rows check that thermoregulator channels are then ignored.
Project::ClimateGroup roomRecord(bool thermoregulator = true)
{
    Project::ClimateGroup g;
    g.id = Room;
    g.kind = QStringLiteral("Climate");
    g.members = {SensorA, SensorB, Regulator, FanId, Floor};
    g.hasTemperature = true;
    g.hasThermoregulator = thermoregulator;
    g.hasFan = true;
    g.hasHeatedFloor = true;
    g.thermostat = thermostat();
    return g;
}

// A thermoregulator record with the same id the room lists as a member, so panel and simulator
// agree on it.
Project::Thermoregulator regulatorRecord()
{
    Project::Thermoregulator r;
    r.id = Regulator;
    r.type = QStringLiteral("Thermoregulator");
    r.thermostat = thermostat();
    return r;
}

// Builds the one project that both the panel objects and the simulator use: five devices and one
// room group. It is written with the declared format number and packed as an archive, and
// controller writes these bytes to the file given to the simulator with --project.
QByteArray houseArchive()
{
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 42;
    auto a = std::make_shared<Project::EngineryData>(device(SensorA, "TemperatureSensor"));
    auto b = std::make_shared<Project::EngineryData>(device(SensorB, "TemperatureSensor"));
    auto f = std::make_shared<Project::EngineryData>(device(FanId, "Fan"));
    auto h = std::make_shared<Project::EngineryData>(device(Floor, "HeatedFloor"));
    // The thermoregulator goes into the same list as the plain devices through its own derived
    // record type, so its thermostat is written too.
    p.engineries = {a, b, std::make_shared<Project::Thermoregulator>(regulatorRecord()), f, h};
    p.groups = {std::make_shared<Project::ClimateGroup>(roomRecord())};
    return Project::ProjectArchive::pack(Project::ProjectWriter::write(p, p.formatNumber));
}

// Builds a sensor reading for the mean table, letting a row pair any number with any validity, NaN
// included.
TemperatureReading reading(double kelvin, bool valid)
{
    TemperatureReading r;
    r.kelvin = kelvin;
    r.valid = valid;
    return r;
}

} // namespace

class TestClimateObjects : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and parented to the test object. Loopback and the demo update
    // setting are changed through it during the tests.
    System::CoreOptions *m_options = nullptr;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Test mode sends anything stored under the standard paths to test locations instead of
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
        QVERIFY(m_dir.isValid());
    }

    // Runs before every test function, so only the loopback test, which turns loopback on itself,
    // sees generated values.
    void init() { m_options->setLoopback(false); }

    // The group's channel table: (index, valid, value) → the state it leaves, and the warning it
    // logs. Validity is looked at before the value: an invalid report arrives without one.
    void groupChannels_data()
    {
        // Each row feeds one report (index, validity, value) to a room built with or without a
        // thermoregulator, then compares the whole resulting state with expected.
        QTest::addColumn<bool>("thermoregulator");
        QTest::addColumn<uint>("index");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");
        // The state a freshly built room shows, as the rows assume it. The temperature is 295.45 K
        // but invalid, the target is 298.15 K but invalid, every option is -1, and the fan and
        // floor are off.
        const QString start = "t=295.45/0 on=0 target=298.15/0 p=-1 m=-1 f=-1 l=-1 fan=0 floor=0";
        // Copies start and replaces one piece, so each row names only the field its report should
        // change. For example, with("on=0", "on=1") changes only the thermoregulator flag.
        auto with = [&start](const char *from, const char *to) { return QString(start).replace(from, to); };
        QTest::newRow("temperature") << true << 0u << true << integer(29415) << with("295.45/0", "294.15/1")
                                     << QString();
        QTest::newRow("temperature invalid, no value")
            << true << 0u << false << Value() << start << QString();
        // ignoreMessage compares the whole message, so this text must match the logged warning
        // exactly, escaped quotes included.
        QTest::newRow("temperature wrong type")
            << true << 0u << true << boolean(true) << start << "Incorrect value type: 2 1 \"\"";
        QTest::newRow("thermoregulator on")
            << true << 3u << true << boolean(true) << with("on=0", "on=1") << QString();
        // Without a thermoregulator the same report is ignored. stateChanged still fires, as
        // groupChannels checks for every row.
        QTest::newRow("thermoregulator on, no thermoregulator")
            << false << 3u << true << boolean(true) << start << QString();
        // 29465 hundredths become 294.65 K, which is 21.5 °C, and the target becomes valid.
        QTest::newRow("target 21.5") << true << 6u << true << integer(29465) << with("298.15/0", "294.65/1")
                                     << QString();
        // A zero target is treated as no target: neither the number nor the validity changes.
        QTest::newRow("target 0 is none") << true << 6u << true << integer(0) << start << QString();
        QTest::newRow("target invalid") << true << 6u << false << Value() << start << QString();
        QTest::newRow("preset") << true << 8u << true << integer(4) << with("p=-1", "p=4") << QString();
        QTest::newRow("mode") << true << 10u << true << integer(3) << with("m=-1", "m=3") << QString();
        QTest::newRow("fan speed") << true << 12u << true << integer(2) << with("f=-1", "f=2") << QString();
        QTest::newRow("louver, list absent") << true << 14u << true << integer(2) << start << QString();
        QTest::newRow("preset, no thermoregulator")
            << false << 8u << true << integer(4) << start << QString();
        QTest::newRow("preset wrong type")
            << true << 8u << true << text("x") << start << "Incorrect value type: 4 1 \"\"";
        QTest::newRow("fan") << true << 21u << true << boolean(true) << with("fan=0", "fan=1") << QString();
        QTest::newRow("heated floor")
            << true << 17u << true << boolean(true) << with("floor=0", "floor=1") << QString();
        // Index 22 decodes to nothing, so the state stays at start and no warning is logged.
        QTest::newRow("spare 22") << true << 22u << true << integer(9) << start << QString();
        // On index 24, a text that does not parse as JSON logs this parse warning and leaves the
        // state untouched.
        QTest::newRow("chart reply not JSON") << true << 24u << true << text("{") << start
                                              << "Incorrect value type: 4 0 \"Invalid JSON\"";
    }

    void groupChannels()
    {
        QFETCH(bool, thermoregulator);
        QFETCH(uint, index);
        QFETCH(bool, valid);
        QFETCH(Value, value);
        QFETCH(QString, expected);
        QFETCH(QString, warning);
        // The manager is never started, so no connection exists and reports reach the room only
        // through direct processVariable calls.
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // A room with no member objects, so only the report below can change its state.
        ClimateObject room(roomRecord(thermoregulator), {}, link);
        QSignalSpy changed(&room, &ClimateObject::stateChanged);
        // The expected warning must be registered before the call that logs it. If the registered
        // message never arrives, QTest fails the test.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        room.processVariable(index, valid, value);
        QCOMPARE(changed.count(), 1); // always announced, whatever came
        // Formats the state in the same shape as start, so a failed comparison shows which field
        // differs.
        const QString got = QStringLiteral("t=%1/%2 on=%3 target=%4/%5 p=%6 m=%7 f=%8 l=%9 fan=%10 floor=%11")
                                .arg(room.temperature())
                                .arg(int(room.temperatureValid()))
                                .arg(int(room.thermoregulatorOn()))
                                .arg(room.thermoTarget())
                                .arg(int(room.thermoTargetValid()))
                                .arg(room.thermoPreset())
                                .arg(room.thermoMode())
                                .arg(room.thermoFanSpeed())
                                .arg(room.thermoLouver())
                                .arg(int(room.fanOn()))
                                .arg(int(room.heatedFloorOn()));
        QCOMPARE(got, expected);
    }

    // A sensor that reported a temperature and then reports invalid shows as invalid, keeping its
    // number; a later valid report brings it back.
    void sensorInvalidAfterValid()
    {
        // Starts invalid until the first report. Then 29615 gives 296.15 K (23.0 °C), and 27265
        // gives 272.65 K (-0.5 °C).
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        TemperatureSensorObject sensor(device(SensorA, "TemperatureSensor"), link);
        QVERIFY(!sensor.isValid());
        sensor.processVariable(0, true, integer(29615));
        QVERIFY(sensor.isValid() && sensor.valid());
        QCOMPARE(sensor.celsius(), 23.0);
        sensor.processVariable(0, false, Value());
        QVERIFY(!sensor.isValid() && !sensor.valid());
        // The invalid report clears validity but leaves the last number in place.
        QCOMPARE(sensor.temperature(), 296.15);
        QTest::ignoreMessage(QtWarningMsg, "Incorrect value type: 2 1 \"\"");
        sensor.processVariable(0, true, boolean(true));
        // A value of the wrong type logs a warning and leaves the sensor invalid.
        QVERIFY(!sensor.isValid());
        sensor.processVariable(0, true, integer(27265));
        QVERIFY(sensor.isValid());
        QCOMPARE(sensor.celsius(), -0.5);
    }

    void thermoregulatorChannels()
    {
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // The standalone regulator numbers its channels differently from the group. Here on is 2,
        // target 4, preset 6 and louver 12; on the group the same meanings sit at 3, 6, 8 and 14.
        ThermoregulatorObject regulator(regulatorRecord(), link);
        QCOMPARE(regulator.preset(), -1);
        // Unlike the group, a new regulator counts its target as valid before any report.
        QVERIFY(regulator.targetValid());
        regulator.processVariable(2, true, boolean(true));
        regulator.processVariable(4, true, integer(29815));
        regulator.processVariable(6, true, integer(4));
        regulator.processVariable(12, true, integer(3)); // no louver list
        QVERIFY(regulator.isOn());
        QCOMPARE(regulator.target(), 298.15);
        QCOMPARE(regulator.preset(), 4);
        QCOMPARE(regulator.louver(), -1);
        // A zero target clears validity but keeps the last target, 298.15 K.
        regulator.processVariable(4, true, integer(0));
        QVERIFY(!regulator.targetValid());
        QCOMPARE(regulator.target(), 298.15);
        regulator.processVariable(4, false, Value());
        QVERIFY(!regulator.targetValid());
    }

    // The room mean: valid sensors only; no sensor keeps the room's own reading; sensors none of
    // which is valid make it invalid.
    void mean_data()
    {
        // Each row gives sensor readings and the mean the room should show. The room's own
        // reading, 295.45 K valid, is the fallback.
        QTest::addColumn<QVector<TemperatureReading>>("sensors");
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two") << QVector<TemperatureReading>{reading(290, true), reading(300, true)} << 295.0
                             << true;
        QTest::newRow("one invalid") << QVector<TemperatureReading>{reading(290, true), reading(250, false)}
                                     << 290.0 << true;
        // With sensors present but none valid, the fallback number is kept and marked invalid.
        QTest::newRow("none valid") << QVector<TemperatureReading>{reading(290, false)} << 295.45 << false;
        // An empty list keeps the fallback exactly as it is, valid.
        QTest::newRow("no sensors, no NaN") << QVector<TemperatureReading>{} << 295.45 << true;
        // A NaN reading flagged valid is skipped, so the mean is 280 rather than NaN.
        QTest::newRow("NaN ignored") << QVector<TemperatureReading>{reading(std::nan(""), true),
                                                                    reading(280, true)}
                                     << 280.0 << true;
    }

    void mean()
    {
        QFETCH(QVector<TemperatureReading>, sensors);
        QFETCH(double, kelvin);
        QFETCH(bool, valid);
        const TemperatureReading room = meanTemperature(sensors, reading(295.45, true));
        QCOMPARE(room.kelvin, kelvin);
        QCOMPARE(room.valid, valid);
    }

    // Zone colour and label from -5 to 45 °C, as 8-bit channels.
    void ramp_data()
    {
        // The rows fit a straight blend between neighbouring stops. For example, 17.5 °C is
        // halfway from cyan at 15 to green at 20, so green stays 255 and blue is 127.5, rounded to
        // 128.
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("label");
        // At or below 0 °C the colour is pure blue, and the label has no "+" sign.
        QTest::newRow("-5") << -5.0 << QColor(0, 0, 255) << "<b>-5.0</b>°C";
        QTest::newRow("-0.5") << -0.5 << QColor(0, 0, 255) << "<b>-0.5</b>°C";
        QTest::newRow("0") << 0.0 << QColor(0, 0, 255) << "<b>0.0</b>°C";
        QTest::newRow("10") << 10.0 << QColor(0, 170, 255) << "+<b>10.0</b>°C";
        QTest::newRow("15") << 15.0 << QColor(0, 255, 255) << "+<b>15.0</b>°C";
        QTest::newRow("17.5") << 17.5 << QColor(0, 255, 128) << "+<b>17.5</b>°C";
        QTest::newRow("20") << 20.0 << QColor(0, 255, 0) << "+<b>20.0</b>°C";
        // From green at 20 to yellow at 25, 1.26/5 × 255 ≈ 64 red. The label rounds to one
        // decimal, 21.3.
        QTest::newRow("21.26") << 21.26 << QColor(64, 255, 0) << "+<b>21.3</b>°C";
        QTest::newRow("25") << 25.0 << QColor(255, 255, 0) << "+<b>25.0</b>°C";
        QTest::newRow("30") << 30.0 << QColor(255, 170, 0) << "+<b>30.0</b>°C";
        QTest::newRow("40") << 40.0 << QColor(255, 0, 0) << "+<b>40.0</b>°C";
        QTest::newRow("45") << 45.0 << QColor(255, 0, 0) << "+<b>45.0</b>°C";
    }

    void ramp()
    {
        QFETCH(double, celsius);
        QFETCH(QColor, color);
        QFETCH(QString, label);
        // Each channel may be off by one to allow for rounding in the blend, but alpha must be
        // fully opaque.
        const QColor got = TemperatureRamp::color(celsius);
        QVERIFY2(std::abs(got.red() - color.red()) <= 1 && std::abs(got.green() - color.green()) <= 1 &&
                     std::abs(got.blue() - color.blue()) <= 1 && got.alpha() == 255,
                 qPrintable(got.name()));
        QCOMPARE(TemperatureRamp::label(celsius, true), label);
        // An invalid reading is labelled "-" whatever its number.
        QCOMPARE(TemperatureRamp::label(celsius, false), QStringLiteral("-"));
    }

    void clampTarget_data()
    {
        QTest::addColumn<bool>("ranged");
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<double>("sent");
        // The range is the thermostat's 283.15–303.15 K: values inside pass through and values
        // outside snap to the nearer bound.
        QTest::newRow("inside") << true << 294.65 << 294.65;
        QTest::newRow("below") << true << 200.0 << 283.15;
        QTest::newRow("above") << true << 400.0 << 303.15;
        // When the range is marked absent, any value passes unchanged.
        QTest::newRow("no range") << false << 400.0 << 400.0;
    }

    void clampTarget()
    {
        QFETCH(bool, ranged);
        QFETCH(double, kelvin);
        QFETCH(double, sent);
        Project::ClimateGroup::ThermoTarget range = thermostat().target;
        range.present = ranged;
        QCOMPARE(ThermostatState::clampTarget(range, kelvin), sent);
    }

    // Option names: a project's list in its order, names the panel does not know left out.
    void options()
    {
        // Registered before the lookup, which logs the skipped "Turbo" as a debug message.
        QTest::ignoreMessage(QtDebugMsg, "ThermoOptions: unknown option skipped: Turbo");
        const QVector<ThermoOption> presets =
            ThermoOptions::of(ThermostatState::Preset, thermostat().presets.names);
        QCOMPARE(presets.size(), 2);
        // Option values are the panel's own numbers (Auto 1, Night 4), not positions in the
        // project's list.
        QCOMPARE(presets[0].value, 1);
        QCOMPARE(presets[0].icon, QStringLiteral("PresetAuto"));
        QCOMPARE(presets[1].value, 4);
        QCOMPARE(presets[1].icon, QStringLiteral("PresetNight"));
        QCOMPARE(ThermoOptions::find(ThermostatState::FanSpeed, "High").icon,
                 QStringLiteral("FanSpeedModeHi"));
        QCOMPARE(ThermoOptions::find(ThermostatState::Louver, "Vertical").value, 6);
        QCOMPARE(ThermoOptions::find(ThermostatState::Mode, "Nope").value, -1);
        int count = 0;
        for (int s = 0; s < ThermostatState::SettingCount; ++s)
            count += ThermoOptions::all(ThermostatState::Setting(s)).size();
        // The total across every setting kind. Adding or removing a known option changes this
        // count.
        QCOMPARE(count, 28);
    }

    // Loopback: the sensors drift by half a kelvin within their bounds, the room follows their mean
    // and never shows NaN, and the room's operations take effect at once.
    void loopback()
    {
        m_options->setLoopback(true);
        // Restored to 1000 at the end, because init resets only loopback.
        m_options->setTempDemoUpdate(5);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        auto a = QSharedPointer<TemperatureSensorObject>::create(device(SensorA, "TemperatureSensor"), link);
        auto b = QSharedPointer<TemperatureSensorObject>::create(device(SensorB, "TemperatureSensor"), link);
        auto fan = QSharedPointer<FanObject>::create(device(FanId, "Fan"), link);
        // One room has both sensors plus the fan. The other has the fan alone, which checks the
        // no-sensor case.
        ClimateObject room(roomRecord(), {a, b, fan}, link);
        ClimateObject empty(roomRecord(), {fan}, link);
        QCOMPARE(room.sensors().size(), 2);
        // In loopback the room starts with preset 1 and a valid target, unlike the report-fed room
        // in groupChannels.
        QCOMPARE(room.thermoPreset(), 1);
        QVERIFY(room.thermoTargetValid());

        QSignalSpy steps(a.data(), &EngineeringObject::changed);
        double last = a->temperature();
        // The predicate returns true early on any failed check, so the checks below report the
        // fault instead of the wait timing out. Otherwise it waits for 200 sensor changes.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // A change of anything other than exactly half a kelvin, within 1e-9, ends the
                // wait.
                if (std::abs(std::abs(a->temperature() - last) - 0.5) > 1e-9 && a->temperature() != last)
                    return true; // a step that was not half a kelvin: fails below
                last = a->temperature();
                const double mean = (a->temperature() + b->temperature()) / 2.0;
                if (std::abs(room.temperature() - mean) > 1e-9 || !room.temperatureValid())
                    return true;
                // The sensors must stay within 277.65–308.65 K, which is 4.5–35.5 °C.
                if (a->temperature() < 277.65 - 1e-9 || a->temperature() > 308.65 + 1e-9)
                    return true;
                return steps.count() >= 200;
            },
            30000));
        QVERIFY(steps.count() >= 200);
        QCOMPARE(room.temperature(), (a->temperature() + b->temperature()) / 2.0);
        QVERIFY(std::isfinite(empty.temperature()) && empty.temperatureValid());
        // The room without sensors shows the default temperature as valid, never NaN.
        QCOMPARE(empty.temperature(), ClimateObject::DefaultTemperature);

        QSignalSpy changed(&room, &ClimateObject::stateChanged);
        // Cuts the sensors off from the room, so their drift no longer emits stateChanged and the
        // spy counts only the two fan switches.
        a->disconnect(&room);
        b->disconnect(&room);
        room.switchFan();
        // Two switches bring the fan back to off, and each one is announced.
        room.switchFan();
        QCOMPARE(changed.count(), 2);
        QVERIFY(!room.fanOn());
        // In loopback, 400 K is clamped to the 303.15 K maximum and takes effect at once.
        room.setThermoTarget(400.0);
        QCOMPARE(room.thermoTarget(), 303.15);
        QTest::ignoreMessage(QtDebugMsg, "ClimateObject: unknown preset option, nothing sent: -1");
        // -1 names no preset, so nothing is sent and the preset stays 1.
        room.setThermoPreset(-1);
        QCOMPARE(room.thermoPreset(), 1);
        m_options->setTempDemoUpdate(1000);
    }

    // With the controller: the room's commands reach the simulator in their encodings, and the
    // simulator's answers come back to the room and to the member devices.
    void controller()
    {
        // The archive goes to the temporary directory so the simulator can load it by path.
        const QString path = m_dir.filePath("climate.vrp");
        QFile file(path);
        const QByteArray bytes = houseArchive();
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        SimPeer sim;
        // The simulator runs the same project, with its climate tick set to 100.
        QVERIFY(sim.start({"--project", path, "--climate-tick", "100"}));
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // Connects over TCP to the simulator's port on the local host.
        link.start(QStringLiteral("127.0.0.1"), sim.port());
        QTRY_VERIFY_WITH_TIMEOUT(link.Connected(), 15000);
        // The objects come after INIT_ACK, as after a project load; the snapshot waits parked for them.
        auto a = QSharedPointer<TemperatureSensorObject>::create(device(SensorA, "TemperatureSensor"), link);
        auto b = QSharedPointer<TemperatureSensorObject>::create(device(SensorB, "TemperatureSensor"), link);
        auto regulator = QSharedPointer<ThermoregulatorObject>::create(regulatorRecord(), link);
        auto fan = QSharedPointer<FanObject>::create(device(FanId, "Fan"), link);
        auto floor = QSharedPointer<HeatedFloorObject>::create(device(Floor, "HeatedFloor"), link);
        ClimateObject room(roomRecord(), {a, b, regulator, fan, floor}, link);
        QTRY_VERIFY_WITH_TIMEOUT(room.temperatureValid() && a->isValid() && b->isValid(), 15000);
        // Preset 1 comes from the simulator's snapshot, which was held until the objects existed.
        QTRY_COMPARE_WITH_TIMEOUT(room.thermoPreset(), 1, 15000); // the snapshot

        room.setThermoTarget(294.65);
        // The target is sent in hundredths under the room id: 294.65 K becomes 29465.
        QVERIFY(sim.waitForLine("COMMAND 100 5 29465"));
        QTRY_COMPARE_WITH_TIMEOUT(room.thermoTarget(), 294.65, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(regulator->target(), 294.65, 15000);
        room.setThermoTarget(350.0); // beyond the thermoregulator's range
        // 350 K is clamped to 303.15 K before sending, so the command carries 30315.
        QVERIFY(sim.waitForLine("COMMAND 100 5 30315"));
        QTRY_COMPARE_WITH_TIMEOUT(room.thermoTarget(), 303.15, 15000);

        room.setThermoPreset(4);
        room.setThermoMode(3);
        room.setThermoFanSpeed(2);
        QTRY_VERIFY_WITH_TIMEOUT(
            room.thermoPreset() == 4 && room.thermoMode() == 3 && room.thermoFanSpeed() == 2, 15000);
        // The regulator member receives the same settings the room shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            regulator->preset() == 4 && regulator->mode() == 3 && regulator->fanSpeed() == 2, 15000);
        room.setThermoLouver(2); // sent; the project lists no louvers, so the answer is not read
        // The simulator answers with a STATE line. The room does not read it because the project
        // has no louver list.
        QVERIFY(sim.waitForLine("STATE 100 14 2"));
        QCOMPARE(room.thermoLouver(), -1);
        // Registered before the call that logs it.
        QTest::ignoreMessage(QtDebugMsg, "ClimateObject: unknown mode option, nothing sent: -1");
        room.setThermoMode(-1);

        room.switchThermoregulator();
        QVERIFY(sim.waitForLine("COMMAND 100 1 true"));
        QTRY_VERIFY_WITH_TIMEOUT(room.thermoregulatorOn() && regulator->isOn(), 15000);
        room.switchThermoregulator();
        // Switching off uses a different command channel, also with true, rather than false on the
        // channel used to switch on.
        QVERIFY(sim.waitForLine("COMMAND 100 2 true"));
        QTRY_VERIFY_WITH_TIMEOUT(!room.thermoregulatorOn() && !regulator->isOn(), 15000);
        room.switchFan();
        room.switchHeatedFloor();
        QTRY_VERIFY_WITH_TIMEOUT(room.fanOn() && room.heatedFloorOn() && fan->state() && floor->state(),
                                 15000);
        QVERIFY(sim.waitForLine("COMMAND 100 19 true"));
        QVERIFY(sim.waitForLine("COMMAND 100 15 true"));
        // Exactly one mode command reached the simulator, the one for mode 3; the -1 added none.
        QCOMPARE(sim.count("COMMAND 100 9 "), 1); // the unknown mode never left the panel

        // The room follows its sensors' mean; an invalid sensor shows as invalid.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(room.temperature() - (a->temperature() + b->temperature()) / 2) <= 0.006, 15000);
        // Tells the simulator to report sensor A's channel 0 as invalid.
        sim.send("invalid 11 0");
        QTRY_VERIFY_WITH_TIMEOUT(!a->isValid(), 15000);
        // The room then follows sensor B alone. The 0.006 tolerance covers values that travel in
        // hundredths.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(room.temperature() - b->temperature()) <= 0.006, 15000);
        link.stop();
    }
};

// Runs with a non-GUI application object; the moc output for the test class is included below.
QTEST_GUILESS_MAIN(TestClimateObjects)
#include "tst_climateobjects.moc"
