// The lighting objects: how they read the controller's reports, what they do on their own in
// loopback mode, how the lighting group works from its members, and what they send over a real
// link to glent-sim (which simulates the lights of the small lit storey of LightingProject.h).

#include "LightingProject.h"
#include "SimPeer.h"

#include "Logic/Engineries/DigitalGenericObject.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"
#include "Logic/Engineries/Lighting/DynamicLightObject.h"
#include "Logic/Engineries/Lighting/LightingObject.h"
#include "Logic/Engineries/Lighting/RgbLightObject.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Vrel::Glent;
namespace E = Logic::Engineries;
namespace P = Logic::Project;
namespace LP = LightingProject;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;

namespace {

constexpr int WaitMs = 15000;

// The records of the lit storey, by identifier.
template <class R> const R &rec(const P::Data &data, qint32 id)
{
    for (const auto &r : data.engineries) {
        if (r->id == id)
            return dynamic_cast<const R &>(*r);
    }
    qFatal("no record %d", id);
}

Value boolean(bool b)
{
    Value v;
    v.SetBool(b);
    return v;
}
Value integer(qint32 n)
{
    Value v;
    v.SetInt(quint32(n));
    return v;
}
Value colour(int r, int g, int b)
{
    Value v;
    v.SetStruct({integer(r), integer(g), integer(b)});
    return v;
}

// A piece of equipment that is no light, for a group that lists one.
class Fan : public E::DigitalGenericObject
{
public:
    Fan(const P::EngineryData &r, VrexManager &link) : DigitalGenericObject(Fan_, r, link) {}
    QSharedPointer<Logic::Controls::IEngineeringControl3D> getControl(ControlRecord) override { return {}; }
    static constexpr qint32 Fan_ = 11;
};

} // namespace

class TestLightObjects : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;
    P::Data m_data = LP::records();

    void report(E::VrexObject &o, unsigned index, bool valid, const Value &value)
    {
        Variable v(o.devId() * 256 + index, value);
        v.setAttributes(valid ? Variable::Valid : 0);
        o.ProcessVariable(v);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
    }

    // What a report does to each light: validity per channel, the first report of any kind ends
    // "initial" (an invalid one too, so a light that is faulty from the start is shown as faulty),
    // levels are kept to 0..100 and wrong types change nothing.
    void reports_data()
    {
        QTest::addColumn<int>("light");
        QTest::addColumn<QVector<int>>("indices"); // reports in order; negative: invalid
        QTest::addColumn<QVariantList>("values");  // bool, int, or a list of three ints (colour)
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("level"); // dimming level, RGB value in percent, scene id; -1: not checked

        QTest::newRow("switching on")
            << LP::Switching << QVector<int>{2} << QVariantList{true} << true << false << true << -1;
        QTest::newRow("switching first report invalid")
            << LP::Switching << QVector<int>{-2} << QVariantList{true} << false << false << false << -1;
        QTest::newRow("switching unknown channel")
            << LP::Switching << QVector<int>{7} << QVariantList{true} << false << true << false << -1;
        QTest::newRow("switching wrong type")
            << LP::Switching << QVector<int>{2} << QVariantList{5} << true << false << false << -1;
        QTest::newRow("dimming needs both channels")
            << LP::Dimming << QVector<int>{2} << QVariantList{true} << false << false << true << 0;
        QTest::newRow("dimming level 0 stays on")
            << LP::Dimming << QVector<int>{2, 4} << QVariantList{true, 0} << true << false << true << 0;
        QTest::newRow("dimming level above 100")
            << LP::Dimming << QVector<int>{2, 4} << QVariantList{true, 150} << true << false << true << 100;
        QTest::newRow("dimming level all bits set")
            << LP::Dimming << QVector<int>{2, 4} << QVariantList{false, -1} << true << false << false << 0;
        QTest::newRow("dimming level invalid keeps the level")
            << LP::Dimming << QVector<int>{2, 4, -4} << QVariantList{true, 60, 10} << false << false << true
            << 60;
        QTest::newRow("rgb colour") << LP::Rgb << QVector<int>{2, 4}
                                    << QVariantList{true, QVariantList{100, 50, 0}} << true << false << true
                                    << 100;
        QTest::newRow("rgb colour of two parts")
            << LP::Rgb << QVector<int>{2, 4} << QVariantList{true, QVariantList{100, 50}} << true << false
            << true << 0;
        QTest::newRow("dynamic known value")
            << LP::Dynamic << QVector<int>{2, 4} << QVariantList{true, 40} << true << false << true << 2;
        QTest::newRow("dynamic unknown value")
            << LP::Dynamic << QVector<int>{2, 4} << QVariantList{true, 77} << true << false << true << 0;
    }
    void reports()
    {
        QFETCH(int, light);
        QFETCH(QVector<int>, indices);
        QFETCH(QVariantList, values);
        QFETCH(bool, valid);
        QFETCH(bool, initial);
        QFETCH(bool, on);
        QFETCH(int, level);
        m_options->setLoopback(false);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        QSharedPointer<E::ILightObject> object;
        switch (light) {
        case LP::Switching:
            object.reset(new E::SwitchingLightObject(rec<P::SwitchingLight>(m_data, light), link));
            break;
        case LP::Dimming:
            object.reset(new E::DimmingLightObject(rec<P::DimmingLight>(m_data, light), link));
            break;
        case LP::Rgb:
            object.reset(new E::RgbLightObject(rec<P::EngineryData>(m_data, light), link));
            break;
        default:
            object.reset(new E::DynamicLightObject(rec<P::DynamicLight>(m_data, light), link));
        }
        QVERIFY(object->isInitial());
        QVERIFY(!object->isValid());
        QSignalSpy changed(object.data(), &E::IEngineeringObject::changed);
        for (int i = 0; i < indices.size(); ++i) {
            const QVariant v = values.at(i);
            Value value;
            if (v.type() == QVariant::Bool)
                value = boolean(v.toBool());
            else if (v.type() == QVariant::List) {
                Value::List parts;
                for (const QVariant &p : v.toList())
                    parts.append(integer(p.toInt()));
                value.SetStruct(parts);
            } else
                value = integer(v.toInt());
            const bool wrongType = (light == LP::Switching && value.typeIs(Value::INT)) ||
                                   (value.typeIs(Value::STRUCT) && value.GetStruct().size() != 3);
            if (wrongType && indices.at(i) >= 0)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("^Incorrect value type: ")));
            report(*object, unsigned(qAbs(indices.at(i))), indices.at(i) >= 0, value);
        }
        QCOMPARE(changed.count(), indices.size());
        QCOMPARE(object->isValid(), valid);
        QCOMPARE(object->valid(), valid);
        QCOMPARE(object->isInitial(), initial);
        QCOMPARE(object->isOn(), on);
        QCOMPARE(object->isOff(), !on);
        if (level < 0)
            return;
        if (auto *d = qobject_cast<E::DimmingLightObject *>(object.data()))
            QCOMPARE(d->getBrightnessLevel(), level);
        if (auto *r = qobject_cast<E::RgbLightObject *>(object.data()))
            QCOMPARE(int(r->getV() * 100), level);
        if (auto *d = qobject_cast<E::DynamicLightObject *>(object.data())) {
            if (level == 0)
                QTest::ignoreMessage(QtDebugMsg, "Scene value not found: 77");
            QCOMPARE(d->getCurSceneId(), level);
        }
    }

    // RGB feedback (100, 50, 0) is a hue of 30 degrees at full value.
    void rgbFeedbackHue()
    {
        m_options->setLoopback(false);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        E::RgbLightObject strip(rec<P::EngineryData>(m_data, LP::Rgb), link);
        report(strip, 4, true, colour(100, 50, 0));
        QVERIFY(qAbs(strip.getH() - 30.0 / 360.0) < 0.003);
        QCOMPARE(strip.getV(), 1.0);
    }

    // A dimmer's positions: fewer than two leave nothing to step between, so the level runs in
    // percent.
    void positionCounts_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("usable");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("negative") << -4 << 0;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("101") << 101 << 101;
    }
    void positionCounts()
    {
        QFETCH(int, record);
        QFETCH(int, usable);
        QCOMPARE(E::DimmingLightObject::usablePositionCount(record), usable);
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        P::DimmingLight r = rec<P::DimmingLight>(m_data, LP::Dimming);
        r.positionCount = record;
        if (usable == 0 && record != 0)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("its level runs in percent")));
        E::DimmingLightObject dimmer(r, link);
        QCOMPARE(dimmer.getPositionCount(), usable);
    }

    // Scene colours come from the project: a list shorter than red, green, blue gives no colour,
    // components are kept to 0..255.
    void sceneColours()
    {
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        P::DynamicLight r = rec<P::DynamicLight>(m_data, LP::Dynamic);
        r.scenes.push_back(LP::scene(5, 50, "Short", {255, 0}));
        r.scenes.push_back(LP::scene(6, 60, "Loud", {300, -5, 128}));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("scene 5 has no colour")));
        E::DynamicLightObject bar(r, link);
        QCOMPARE(bar.scenarioCount(), 5);
        QVERIFY(!bar.getSceneColor(5).isValid());
        QCOMPARE(bar.getSceneColor(6), QColor(255, 0, 128));
        QCOMPARE(bar.getSceneName(2), QStringLiteral("Party"));
        QTest::ignoreMessage(QtDebugMsg, "Scene id not found: 9");
        QCOMPARE(bar.getSceneName(9), QString());
    }

    // Loopback mode: every light acts on its own at once.
    void loopbackLights()
    {
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        E::SwitchingLightObject hall(rec<P::SwitchingLight>(m_data, LP::Switching), link);
        QVERIFY(hall.isValid() && !hall.isInitial());
        hall.lightOn();
        QVERIFY(hall.isOn());
        hall.switchState();
        QVERIFY(hall.isOff());

        E::DimmingLightObject lounge(rec<P::DimmingLight>(m_data, LP::Dimming), link);
        lounge.lightOff();
        lounge.lightOn();
        QCOMPARE(lounge.getBrightnessLevel(), 100); // nothing set before: full
        lounge.setBrightnessLevel(40);
        lounge.lightOff();
        QCOMPARE(lounge.getBrightnessLevel(), 0);
        QVERIFY(lounge.isOff());
        lounge.click();
        QCOMPARE(lounge.getBrightnessLevel(), 40);
        lounge.setBrightnessLevel(250);
        QCOMPARE(lounge.getBrightnessLevel(), 100);
        lounge.released(2); // the control has set the level live already
        QCOMPARE(lounge.getBrightnessLevel(), 100);

        E::RgbLightObject strip(rec<P::EngineryData>(m_data, LP::Rgb), link);
        strip.lightOn();
        QCOMPARE(strip.getV(), 1.0);
        strip.setHS(180 / 359.0, 1.0);
        QVERIFY(qAbs(strip.getH() - 0.5014) < 0.0005);
        strip.setV(0.5);
        strip.lightOff();
        QVERIFY(strip.isOff());
        strip.lightOn();
        QCOMPARE(qRound(strip.getV() * 100), 50);
        strip.setHS(1.0, 1.0); // hue 359 of the colour field
        QVERIFY(strip.getH() == 1.0 || strip.getH() == 0.0);

        // No scene with id 1: "on" plays the first lit scene; "off" plays the id-0 scene.
        E::DynamicLightObject bar(rec<P::DynamicLight>(m_data, LP::Dynamic), link);
        bar.lightOn();
        QVERIFY(bar.isOn());
        QCOMPARE(bar.getCurSceneId(), 2);
        bar.setCurScene(3);
        bar.lightOff();
        QVERIFY(bar.isOff());
        QCOMPARE(bar.getCurValue(), 0);
        bar.lightOn();
        QCOMPARE(bar.getCurSceneId(), 3);

        // Without an "off" scene the light still goes off.
        P::DynamicLight noOff = rec<P::DynamicLight>(m_data, LP::Dynamic);
        noOff.scenes.erase(noOff.scenes.begin());
        QTest::ignoreMessage(QtDebugMsg, "Scene id not found: 0");
        E::DynamicLightObject bare(noOff, link);
        bare.setCurScene(2);
        QTest::ignoreMessage(QtDebugMsg, "Scene id not found: 0");
        bare.lightOff();
        QVERIFY(bare.isOff());
    }

    // The group in loopback mode: flags from the members, commands to every member, stored scenes
    // matched and recalled; a member that is no light is left out.
    void loopbackGroup()
    {
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        auto hall = QSharedPointer<E::SwitchingLightObject>::create(
            rec<P::SwitchingLight>(m_data, LP::Switching), link);
        auto lounge =
            QSharedPointer<E::DimmingLightObject>::create(rec<P::DimmingLight>(m_data, LP::Dimming), link);
        auto strip = QSharedPointer<E::RgbLightObject>::create(rec<P::EngineryData>(m_data, LP::Rgb), link);
        auto bar =
            QSharedPointer<E::DynamicLightObject>::create(rec<P::DynamicLight>(m_data, LP::Dynamic), link);
        P::EngineryData fanRecord;
        fanRecord.id = 20;
        fanRecord.type = QStringLiteral("Fan");
        auto fan = QSharedPointer<Fan>::create(fanRecord, link);
        P::EngineryGroup record;
        record.id = LP::Storey;
        record.kind = QStringLiteral("Lighting");
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("skips member 20 which is no light")));
        E::LightingObject storey(record, {hall, lounge, strip, bar, fan}, link);
        QCOMPARE(storey.lights().size(), 4);
        QVERIFY(storey.isValid());
        QVERIFY(storey.IsAllOff() && !storey.IsAllOn());
        QVERIFY(!storey.IsMatchScene1() && !storey.IsMatchScene2());

        // A scene stored from untouched lights is matched when recalled.
        storey.SaveScene1();
        QVERIFY(storey.IsMatchScene1());
        storey.LoadScene1();
        QVERIFY(storey.IsMatchScene1());

        storey.LightOn();
        QVERIFY(storey.IsAllOn() && !storey.IsAllOff());
        QVERIFY(!storey.IsMatchScene1());
        lounge->setBrightnessLevel(30);
        strip->setHS(0.25, 0.5);
        storey.SaveScene2();
        QVERIFY(storey.IsMatchScene2());
        hall->lightOff();
        QVERIFY(!storey.IsAllOn() && !storey.IsAllOff() && !storey.IsMatchScene2());
        strip->setHS(0.75, 1.0);
        storey.LoadScene2();
        QVERIFY(storey.IsMatchScene2() && storey.IsAllOn());
        QVERIFY(hall->isOn());
        QCOMPARE(lounge->getBrightnessLevel(), 30);
        QVERIFY(qAbs(strip->getH() - 0.25) < 0.001);
        storey.LightOff();
        QVERIFY(storey.IsAllOff());
        QVERIFY(fan->state() == false);

        P::EngineryGroup empty;
        empty.id = 5;
        E::LightingObject none(empty, {}, link);
        QVERIFY(none.IsAllOn() && none.IsAllOff() && none.IsMatchScene1() && none.IsMatchScene2());
    }

    // Against the simulator: the lights send their commands and follow its reports; a dynamic
    // light sends nothing when it is made; an RGB light keeps its brightness through hue edits.
    void controllerLink()
    {
        m_options->setLoopback(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("storey.vrp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LP::bytes());
        file.close();
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), path}));
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // The project in INIT_ACK resets the link's receivers: the objects come after it, as in the app.
        QSignalSpy loaded(&link, &VrexManager::projectLoaded);
        link.start(QStringLiteral("127.0.0.1"), sim.port());
        QVERIFY(loaded.wait(WaitMs));
        E::SwitchingLightObject hall(rec<P::SwitchingLight>(m_data, LP::Switching), link);
        E::DimmingLightObject lounge(rec<P::DimmingLight>(m_data, LP::Dimming), link);
        E::RgbLightObject strip(rec<P::EngineryData>(m_data, LP::Rgb), link);
        E::DynamicLightObject bar(rec<P::DynamicLight>(m_data, LP::Dynamic), link);
        QTRY_VERIFY_WITH_TIMEOUT(link.Connected(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(hall.isValid() && lounge.isValid() && strip.isValid() && bar.isValid(),
                                 WaitMs);

        hall.lightOn();
        QVERIFY(sim.waitFor(QStringLiteral("COMMAND"), WaitMs));
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")).first(), QStringLiteral("COMMAND 11 0 true"));
        QTRY_VERIFY_WITH_TIMEOUT(hall.isOn(), WaitMs);
        hall.lightOff();
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 11 1 true")));
        QTRY_VERIFY_WITH_TIMEOUT(hall.isOff(), WaitMs);

        lounge.released(3); // position 3 of 5
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 12 3 3")));
        QTRY_COMPARE_WITH_TIMEOUT(lounge.getBrightnessLevel(), 75, WaitMs);
        lounge.released(9); // beyond the last position
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 12 3 4")));
        QTRY_COMPARE_WITH_TIMEOUT(lounge.getBrightnessLevel(), 100, WaitMs);
        lounge.setBrightnessLevel(10); // live changes are the panel's own, not the controller's
        QCOMPARE(lounge.getBrightnessLevel(), 100);

        bar.setCurScene(2);
        QVERIFY(sim.waitForLine(QStringLiteral("COMMAND 14 3 40")));
        QTRY_VERIFY_WITH_TIMEOUT(bar.isOn() && bar.getCurSceneId() == 2, WaitMs);

        // Half brightness survives five edits of the hue alone.
        sim.send(QStringLiteral("set 13 4 color 50 0 0"));
        QTRY_COMPARE_WITH_TIMEOUT(strip.getColor().red(), 127, WaitMs);
        for (int i = 1; i <= 5; ++i) {
            strip.releaseHS(i * 60 / 359.0, 1.0);
            QVERIFY(sim.waitFor(QStringLiteral("STATE 13 4"), WaitMs, i + 1));
            QTRY_VERIFY_WITH_TIMEOUT(qAbs(strip.getH() * 359 - i * 60) < 3, WaitMs);
        }
        QCOMPARE(
            sim.linesStarting(QStringLiteral("STATE 13 4")).last().split(' ').mid(4).join(' ').contains("50"),
            true);
        QCOMPARE(qRound(strip.getV() * 100), 50);
        strip.releaseV(0.25);
        QVERIFY(sim.waitFor(QStringLiteral("STATE 13 4"), WaitMs, 7));
        QTRY_COMPARE_WITH_TIMEOUT(qRound(strip.getV() * 100), 25, WaitMs);
    }

    // A dynamic light made while the link is up sends nothing: the panel must not switch the
    // building's lights when it starts or reloads its project.
    void dynamicLightMadeSilently()
    {
        m_options->setLoopback(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("storey.vrp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LP::bytes());
        file.close();
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), path}));
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        QSignalSpy loaded(&link, &VrexManager::projectLoaded);
        link.start(QStringLiteral("127.0.0.1"), sim.port());
        QVERIFY(loaded.wait(WaitMs));
        QVERIFY(link.Connected());
        E::DynamicLightObject bar(rec<P::DynamicLight>(m_data, LP::Dynamic), link);
        E::SwitchingLightObject hall(rec<P::SwitchingLight>(m_data, LP::Switching), link);
        QCOMPARE(bar.getCurValue(), 0);
        hall.lightOn(); // the only command of this test
        QVERIFY(sim.waitFor(QStringLiteral("COMMAND"), WaitMs));
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")),
                 QStringList{QStringLiteral("COMMAND 11 0 true")});
    }
};

QTEST_MAIN(TestLightObjects)
#include "tst_lightobjects.moc"
