// The runtime registries built from a written and re-read project: object and group factories, door
// phones with their cameras, and the locations with widgets, system and status buttons, lights and
// the demo walk-through.

#include "SampleProject.h"
#include "SceneTestHost.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/StatusControl.h"
#include "Logic/Bars/IBar.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/EquipmentKinds.h"
#include "Logic/Gadjets/Widget.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QStandardPaths>
#include <QtTest>

namespace Glent = Vrel::Glent;
namespace P = Vrel::Glent::Logic::Project;
namespace Eng = Vrel::Glent::Logic::Engineries;
using Vrel::Glent::Logic::Data::Engineries;
using Vrel::Glent::Logic::Data::Locations;
using Vrel::Glent::Synchronizer::VrexManager;

namespace {

// A device of any type code; a light answers the light slots.
class Device : public Eng::EngineeringObject
{
    Q_OBJECT
public:
    // One class stands in for every kind registered in initTestCase; only the type code passed
    // through to EngineeringObject tells the kinds apart.
    Device(qint32 type, const P::EngineryData &r, VrexManager &link) : EngineeringObject(type, r, link) {}
    // Returns a new default control for any record, so each model control that names an existing
    // object gets one.
    QSharedPointer<Glent::Logic::Controls::IEngineeringControl3D> getControl(ControlRecord) override
    {
        return QSharedPointer<Glent::Logic::Controls::IEngineeringControl3D>::create();
    }
    // Reports valid whatever the link state, so the tests need no connected controller.
    bool isValid() const override { return true; }
    // Set only by the door-phone maker to the camera it is handed; engineries() expects it null
    // for the phone whose video id names the switching light rather than a camera.
    QSharedPointer<Eng::EngineeringObject> camera;
    // Light state read by isOn and switched by the slots below; demoSteps checks it after steps 4
    // and 5.
    bool on = false;
public slots:
    bool isOn() { return on; }
    void lightOn() { on = true; }
    void lightOff() { on = false; }
};

// Groups need only a bar and validity here, so the base constructors are reused as they stand.
class Group : public Eng::GroupObject
{
public:
    using GroupObject::GroupObject;
    QSharedPointer<Glent::Logic::Bars::IBar> getBar() override
    {
        // The label comes from the group's id: the group with devId 1 gets "bar1".
        return QSharedPointer<Glent::Logic::Bars::IBar>::create(QStringLiteral("bar%1").arg(devId()));
    }
    bool isValid() const override { return true; }
};

// Writes the data in format 7 and reads it back, so each test checks records as the loader returns
// them, not as SampleProject built them in memory.
P::Data roundTrip(const P::Data &data)
{
    P::Loader loader(P::ProjectWriter::write(data, 7));
    P::Data back;
    back.load(loader);
    return back;
}

QSharedPointer<Glent::Engine::StatusControl> statusControl(const QString &label)
{
    auto c = QSharedPointer<Glent::Engine::StatusControl>::create();
    c->setLabel(label);
    return c;
}

} // namespace

class TestRegistries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Keeps any file paths the options touch inside Qt's test locations.
        QStandardPaths::setTestModeEnabled(true);
        // The options belong to the test object and live for the whole run; locations() switches
        // loopback per row and sets it back to true.
        m_options = new Glent::System::CoreOptions(this);
        m_options->setLoopback(true);
        // The app's families first, so the test's own makers below replace theirs; the kinds the
        // test leaves without a class lose theirs.
        Glent::Logic::registerEquipmentKinds();
        // Kinds without a maker here are logged as unknown when a registry is built; engineries()
        // expects that message for DynamicLight.
        for (const char *type : {"Thermoregulator", "Fan", "DynamicLight", "RgbLight", "Panel"})
            Engineries::unregisterObject(type);
        // Without a Climate maker that group is logged as unknown and left out, leaving only the
        // lighting group.
        Engineries::unregisterGroup("Climate");
        const QList<QPair<QString, qint32>> kinds{
            {"SwitchingLight", Eng::TypedEngineery::SwitchingLight},
            {"DimmingLight", Eng::TypedEngineery::DimmingLight},
            {"Camera", Eng::TypedEngineery::Camera},
            {"Scenario", Eng::TypedEngineery::Scenario},
            {"TemperatureSensor", Eng::TypedEngineery::TemperatureSensor}};
        // The type is captured by value, so each maker keeps its own code; the companion link the
        // makers receive is not used.
        for (const auto &k : kinds) {
            const qint32 type = k.second;
            Engineries::registerObject(k.first,
                                       [type](const P::EngineryData &r, VrexManager &c, VrexManager &) {
                                           return Engineries::ObjectPtr(new Device(type, r, c));
                                       });
        }
        // The registry hands this maker the camera object it resolved for the phone, or an empty
        // pointer.
        Engineries::registerDoorPhone(
            [](const P::DoorPhone &r, Engineries::ObjectPtr camera, VrexManager &link) {
                auto *d = new Device(Eng::TypedEngineery::DoorPhone, r, link);
                d->camera = camera;
                return Engineries::ObjectPtr(d);
            });
        Engineries::registerGroup(
            "Lighting", [](const P::EngineryGroup &r, const Eng::GroupObject::Members &m, VrexManager &c) {
                return Engineries::GroupPtr(new Group(Eng::TypedEngineery::Lighting, r, m, c));
            });
        // A reference to the shared makers, so entries set here stay in force for every later
        // test.
        Locations::Makers &make = Locations::makers();
        // Only temperature sensors get a widget; the Fan widget added in locations() is then
        // logged as unsupported and dropped.
        make.widgets.insert("TemperatureSensor", [](Engineries::ObjectPtr) {
            return QSharedPointer<Glent::Logic::Gadjets::Widget>::create();
        });
        // According to locations(), the entry flagged true ("demo") shows only in loopback, while
        // "promo" shows in both modes.
        make.systemControls = {{true, [] { return statusControl("demo"); }},
                               {false, [] { return statusControl("promo"); }}};
        // The status button takes the scenario's caption as its label and the icon as its logo;
        // locations() expects "Away" and an image URL.
        make.scenarioStatus = [](Engineries::ObjectPtr, const QString &icon, const QString &caption) {
            auto c = statusControl(caption);
            c->setLogo(icon);
            return c;
        };
    }

    void engineries()
    {
        P::Data data = SampleProject::make();
        // A second door phone whose video names the switching light, not a camera.
        auto phone = SampleProject::head<P::DoorPhone>(1020, "DoorPhone", "Back door");
        // Its video id 1001 is the switching light, so the maker gets no camera for it.
        phone->video = std::make_shared<P::DoorPhone::Video>();
        phone->video->cameraId = 1001;
        data.engineries.push_back(phone);
        // The missing member is logged once and dropped from the group.
        data.groups.front()->members.push_back(4040); // a member that does not exist
        data = roundTrip(data);

        VrexManager controller(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        VrexManager companion(VrexManager::PROTOCOL_V2, nullptr, 2000, true);
        // Expected messages must be registered before the registry is built, since it logs them
        // while it is constructed; QtTest fails the test if any of them never arrives.
        QTest::ignoreMessage(QtDebugMsg, "Unknown enginery type: DynamicLight");
        QTest::ignoreMessage(QtDebugMsg, "Enginering object not found: 4040");
        QTest::ignoreMessage(QtDebugMsg, "Unknown group type: Climate");
        Engineries registry(data, controller, companion);

        // Door phone 1010 in the sample project is tied to camera 1006.
        auto *gate = qobject_cast<Device *>(registry.get(1010).data());
        QVERIFY(gate);
        QCOMPARE(gate->camera, registry.get(1006));
        auto *back = qobject_cast<Device *>(registry.get(1020).data());
        QVERIFY(back);
        QVERIFY(!back->camera);
        // Door phones are made after every other object.
        QCOMPARE(registry.objects().size(), size_t(8)); // six kinds with a class, two door phones
        QVERIFY(registry.get(1004)); // the blind, made by the mechanics family

        QCOMPARE(registry.groupObjects().size(), 1);
        const Engineries::GroupPtr lighting = registry.groupObjects().first();
        QCOMPARE(lighting->name(), QStringLiteral("Auto group"));
        QCOMPARE(lighting->devId(), 1u);
        QCOMPARE(lighting->members().size(), 2); // 1001, 1002; 1003 has no class, 4040 no record
        QCOMPARE(registry.getGroups(2).size(), 1);
        QCOMPARE(registry.getGroups(1).size(), 0);
        // An unknown id is logged and gives a null pointer.
        QTest::ignoreMessage(QtDebugMsg, "Enginering object not found: 77");
        QVERIFY(!registry.get(77));
    }

    void colourSet_data()
    {
        QTest::addColumn<int>("projectId");
        QTest::addColumn<bool>("exotic");
        // Only project 1061 turns exotic colours on; a neighbour id and an unrelated id both leave
        // them off.
        QTest::newRow("1061") << 1061 << true;
        QTest::newRow("1060") << 1060 << false;
        QTest::newRow("4242") << 4242 << false;
    }
    void colourSet()
    {
        QFETCH(int, projectId);
        QFETCH(bool, exotic);
        P::Data data = SampleProject::make();
        data.projectId = projectId;
        // Starts at the opposite of the expected value, so the final comparison passes only if the
        // callback ran with the right argument.
        bool told = !exotic;
        Locations::makers().exoticColors = [&](bool on) { told = on; };
        build(data);
        // Cleared before the lambda's captured local goes out of scope, so later builds cannot
        // write through it.
        Locations::makers().exoticColors = nullptr;
        QCOMPARE(Locations::exoticColors(), exotic);
        QCOMPARE(told, exotic);
    }

    // Views, widgets, breadcrumbs, bars, system and status buttons, models, lights.
    void locations_data()
    {
        QTest::addColumn<bool>("loopback");
        QTest::newRow("loopback") << true;
        QTest::newRow("controller") << false;
    }
    void locations()
    {
        QFETCH(bool, loopback);
        // Must be set before build, because the system buttons are chosen while the locations are
        // built.
        m_options->setLoopback(loopback);
        P::Data data = SampleProject::make();
        auto fanWidget = std::make_shared<P::Location::Widget>();
        fanWidget->widgetType = "Fan";
        fanWidget->objectId = 1011;
        data.locations.front()->arrangements.back()->widgets.push_back(fanWidget);
        // Adds scenario 1007 to the house, so the house gets a status button for it.
        data.locations.front()->engineries.push_back(1007); // the scenario with a status-bar entry
        data.locations.front()->models.front()->controls.push_back(
            std::make_shared<P::Location::Model::Contol>()); // object 0: none
        // No object has id 9999, so this control is logged and skipped; the model keeps only its
        // one valid control.
        data.locations.front()->models.front()->controls.back()->objectId = 9999;
        data = roundTrip(data);

        QTest::ignoreMessage(QtDebugMsg, "Widget type not supported: Fan");
        QTest::ignoreMessage(QtDebugMsg, "Engineriy not found: 9999");
        QSharedPointer<Locations> project = build(data);
        // Restored at once so the following tests run in loopback again.
        m_options->setLoopback(true);

        QCOMPARE(project->rootId(), 1);
        // No location is current until setCurrent or the demo picks one.
        QCOMPARE(project->currentId(), -1);
        auto root = project->get(1);
        auto room = project->get(2);
        QVERIFY(root && room);
        QCOMPARE(root->name(), QStringLiteral("House"));
        QCOMPARE(root->arrangements().size(), 2);
        QCOMPARE(root->arrangements().at(1).widgets.size(), 1); // the chart; the fan is left out
        auto *chart =
            qobject_cast<Glent::Logic::Gadjets::Widget *>(root->arrangements().at(1).widgets.first().data());
        QVERIFY(chart);
        QCOMPARE(chart->title(), QStringLiteral("Inside"));
        QCOMPARE(room->subLocations(), (QVariantList{1, 2}));
        QCOMPARE(room->bars().size(), 1); // the lighting group of location 2
        QCOMPARE(root->bars().size(), 0);

        QStringList system;
        for (const QVariant &v : root->systemControls())
            system << qobject_cast<Glent::Engine::StatusControl *>(v.value<QObject *>())->label();
        QCOMPARE(system, loopback ? QStringList({"demo", "promo"}) : QStringList({"promo"}));

        QCOMPARE(root->statusControls().size(), 1);
        auto *scenario =
            qobject_cast<Glent::Engine::StatusControl *>(root->statusControls().first().value<QObject *>());
        QCOMPARE(scenario->label(), QStringLiteral("Away"));
        QCOMPARE(scenario->logo(), QUrl("image://glent/Status/StatusBarIco04.svg"));

        QCOMPARE(root->models().size(), 1);
        QCOMPARE(root->models().value(10)->Controls().size(), 1);
        QCOMPARE(root->neighbours(), QVector<int>{2});
        QCOMPARE(project->lights(1).size(), 1);
        QCOMPARE(project->lights(2).size(), 0);
    }

    // Steps 1 and 2 switch a light when there is one; step 3 navigates.
    void demoSteps()
    {
        // Built with the test's shared links; the scene host is given the project before the demo
        // runs.
        QSharedPointer<Locations> project = build(roundTrip(SampleProject::make()));
        SceneTestHost host;
        host.m_project = project;
        // The kitchen has no lights, so steps 1 and 2 leave everything as it is.
        project->setCurrent(2); // the kitchen: no lights, one neighbour
        project->playDemo();
        project->playDemo();
        QCOMPARE(project->currentId(), 2);
        project->playDemo();
        // Navigation may finish after playDemo returns, so the check retries for up to five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), 1, 5000); // neighbour or one level up: the house

        // The house's only light; steps 4 and 5 switch it on and then off.
        auto *light = qobject_cast<Device *>(project->lights(1).first().data());
        QVERIFY(light && !light->on);
        project->playDemo(); // step 4
        QVERIFY(light->on);
        project->playDemo(); // step 5
        QVERIFY(!light->on);
    }

private:
    // Keeps the registry in a member so it lives as long as the test object, and adds every
    // model's geometry before build, which reads it.
    QSharedPointer<Locations> build(const P::Data &data)
    {
        m_engineries = QSharedPointer<Engineries>::create(data, m_controller, m_companion);
        auto project = QSharedPointer<Locations>::create();
        for (const auto &m : data.models)
            project->addGeometry(m->id, QSharedPointer<Glent::Engine::ModelGeometry>::create(*m));
        project->build(data, m_engineries);
        return project;
    }

    Glent::System::CoreOptions *m_options = nullptr;
    // Both links are shared by every build() call; the settings match the local links in
    // engineries().
    VrexManager m_controller{VrexManager::PROTOCOL_V3, nullptr, 2000, false};
    VrexManager m_companion{VrexManager::PROTOCOL_V2, nullptr, 2000, true};
    QSharedPointer<Engineries> m_engineries;
};

QTEST_MAIN(TestRegistries)
#include "tst_registries.moc"
