// The lighting side bar end to end in the application window under Xvfb. First the built-in demo
// building in loopback mode: in its living room the bar switches the room's lights and keeps a
// scene at once, without a word on the link, and the exclusive bar brings the light labels. Then the
// panel in server mode against glent-sim on loopback TCP, with a storey and a room each holding a
// lighting group: taps on the bar's buttons reach the simulator as group commands, and the bar
// follows the flags the simulator reports.
#include "AppTestMain.h"
#include "LightingProject.h"
#include "SimPeer.h"
#include "TestEnv.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStates.h"
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/LightingSideBar.h"
#include "Logic/Controls/Lighting/DimmingLightControl.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Lighting/ILightObject.h"
#include "Logic/Engineries/Lighting/LightingObject.h"
#include "Logic/Logic.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::EngGroupStates;
using Engine::VrelView;
using System::GlentApp;
namespace E = Logic::Engineries;
namespace LP = LightingProject;
namespace P = Logic::Project;

namespace {

constexpr int WaitMs = 20000;
constexpr int LivingRoom = 100; // the first room of the first demo building
constexpr int RoomLocation = 2;

// What the link says when something tries to send while it is down.
QStringList g_linkSends;
QtMessageHandler g_previous = nullptr;
void watchLink(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (msg.contains(QLatin1String("Vrex not connected")))
        g_linkSends << msg;
    g_previous(type, context, msg);
}

// The lit storey of LightingProject with a room of its own: the storey (location 1) holds group 101
// with all four lights, the room (location 2, the same model) group 100 with the hall and lounge
// lights. The dimmer, the RGB light and the scene light carry label points.
QByteArray storeyAndRoom()
{
    P::Data p = LP::records();
    for (const auto &g : p.groups) {
        if (g->id == LP::Room)
            g->locationId = RoomLocation;
    }
    auto &model = *p.models.front();
    for (qint32 id : {LP::Dimming, LP::Rgb, LP::Dynamic}) {
        auto label = std::make_shared<P::Model::Label>();
        label->controlId = id;
        const QVector3D c = LP::centre(id, id == LP::Rgb ? "R" : "S");
        label->position = {c.x(), c.y() + 150, 60};
        model.labels.push_back(label);
    }
    auto room = std::make_shared<P::Location>(*p.locations.front());
    room->id = RoomLocation;
    room->name = QStringLiteral("Room");
    room->path = {1, RoomLocation};
    auto placed = std::make_shared<P::Location::Model>();
    placed->modelId = LP::ModelId;
    for (qint32 id : {LP::Switching, LP::Dimming}) {
        auto c = std::make_shared<P::Location::Model::Contol>();
        c->objectId = id;
        c->flag = true;
        placed->controls.push_back(c);
    }
    room->models = {placed};
    p.locations.push_back(room);
    return P::ProjectWriter::write(p, 7);
}

} // namespace

class TestLightingSideBar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SimPeer m_sim;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }
    Engine::GlentWindow *window() { return view()->window(); }
    Logic::Logic *coordinator()
    {
        return static_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
    }
    QSharedPointer<Logic::Data::Locations> locations() { return coordinator()->locations(); }
    QQuickItem *sideBar() { return qobject_cast<QQuickItem *>(view()->sideBar("LightSideScenesBar")); }

    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (!root)
            return nullptr;
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *button(const char *name) { return find(sideBar(), QString::fromLatin1(name)); }

    // The lighting binding the shown location has attached to the bar.
    Logic::Bars::LightingSideBar *binding()
    {
        const auto location = view()->project() ? view()->project()->currentLocation() : nullptr;
        if (!location)
            return nullptr;
        for (const auto &bar : location->bars()) {
            if (auto *lighting = qobject_cast<Logic::Bars::LightingSideBar *>(bar.data()))
                return lighting;
        }
        return nullptr;
    }
    QList<E::ILightObject *> members(E::LightingObject *group)
    {
        QList<E::ILightObject *> out;
        for (const QSharedPointer<E::EngineeringObject> &m : group->members()) {
            if (auto *light = qobject_cast<E::ILightObject *>(m.data()))
                out << light;
        }
        return out;
    }
    bool allOff(E::LightingObject *group)
    {
        for (E::ILightObject *l : members(group)) {
            if (!l->isOff())
                return false;
        }
        return true;
    }
    bool flag(const char *name) { return sideBar()->property(name).toBool(); }
    bool lit(const char *buttonName)
    {
        QQuickItem *b = button(buttonName);
        return b && b->property("border").value<QObject *>()->property("color").value<QColor>() ==
                        QColor(0xFF, 0x73, 0x00);
    }

    QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void tap(QQuickItem *item) { QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item)); }
    void tap(const QPoint &p) { QTest::mouseClick(window(), Qt::LeftButton, {}, p); }
    // Presses the item and keeps the finger down until `done` holds (the hold has been taken).
    // Holds item until done; on a loaded machine a press can land while the bar still settles, so a
    // hold that brought nothing is tried again (at most three times).
    template <class Done> bool hold(QQuickItem *item, Done done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(item));
            const bool ok = QTest::qWaitFor(done, WaitMs / 3);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(item));
            if (ok)
                return true;
        }
        return false;
    }

    bool animating() { return view()->groupManager()->animation()->state() == QAbstractAnimation::Running; }
    void requestState(int state)
    {
        auto *group = qobject_cast<Engine::EngineryGroup *>(sideBar());
        QVERIFY(group);
        QTRY_VERIFY_WITH_TIMEOUT(view()->groupManager() && !animating(), WaitMs);
        emit group->askNewState(group, state);
        QTRY_COMPARE_WITH_TIMEOUT(sideBar()->property("nState").toInt(), state, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(int(sideBar()->width()), group->stateWidth(state), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!animating(), WaitMs);
    }
    void showLocation(int id)
    {
        auto project = view()->project();
        project->changeLocation(id);
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), id, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(sideBar()->isVisible() && !animating(), WaitMs);
    }
    void screenshot(const char *name)
    {
        QVERIFY(GlentTest::waitForFrames(window()));
        QVERIFY(
            window()->grabWindow().save(QDir(GlentTest::binPath("..")).filePath(QString::fromLatin1(name))));
    }
    QPoint toScreen(const QVector3D &pt)
    {
        const Engine::ModelInfo info = view()->project()->currentArrangement().models.value(LP::ModelId);
        const QVector3D w = pt + QVector3D(info.x, info.y, info.z);
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(w, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2,
                           mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }
    QStringList commands(int from) { return m_sim.linesStarting(QStringLiteral("COMMAND")).mid(from); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() && locations(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QVERIFY(sideBar());
    }

    // Loopback: the living room's bar is bound to the room's group; "all off" switches every light
    // of the room at once; the exclusive bar shows the scene buttons and the lights' labels; a scene
    // stored, changed and recalled puts the lights back and lights the scene button. Nothing of it
    // tries the link.
    void loopbackLivingRoom()
    {
        QVERIFY(GetCoreOptions()->loopback());
        showLocation(LivingRoom);
        Logic::Bars::LightingSideBar *bar = binding();
        QVERIFY(bar && bar->attached());
        E::LightingObject *group = bar->group();
        QVERIFY(group && members(group).size() >= 2);
        QCOMPARE(sideBar()->property("active").toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(sideBar()->property("nState").toInt(), int(EngGroupStates::EXPANDED),
                                  WaitMs);
        QVERIFY(!view()->labelsContainer()->isVisible());

        QLoggingCategory::setFilterRules(QStringLiteral("glent.link.debug=true"));
        g_linkSends.clear();
        g_previous = qInstallMessageHandler(watchLink);

        group->LightOn();
        QVERIFY(group->IsAllOn() && flag("allOn") && lit("allOnButton"));
        screenshot("lighting-sidebar-living.png");
        tap(button("allOffButton"));
        QVERIFY2(allOff(group), "the room's lights go off at the tap");
        QVERIFY(group->IsAllOff() && !group->IsAllOn());
        QVERIFY(flag("allOff") && !flag("allOn"));

        requestState(EngGroupStates::EXCLUSIVE);
        QQuickItem *scene1 = button("scene1Button");
        QVERIFY(scene1 && scene1->isVisible());
        // Every light of the room with a label point shows its label, the dimmers their level.
        QTRY_VERIFY_WITH_TIMEOUT(view()->labelsContainer()->isVisible(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->labelsContainer()->labels().isEmpty(), WaitMs);
        bool dimmerLabel = false;
        for (Engine::LabelControl *label : view()->labelsContainer()->labels()) {
            QVERIFY(label->obj());
            QCOMPARE(label->obj()->group(), int(E::IEngineeringObject::LIGHTING));
            if (qobject_cast<Logic::Controls::DimmingLightControl *>(label->obj())) {
                QCOMPARE(label->property("text").toString(), QStringLiteral("0"));
                dimmerLabel = true;
            }
        }
        QVERIFY(dimmerLabel);

        // Store scene 1 with every light off, change the room, recall.
        QVERIFY(!group->IsMatchScene1());
        QVERIFY(hold(scene1, [&] { return group->IsMatchScene1(); }));
        QVERIFY(flag("scene1") && lit("scene1Button") && !lit("scene2Button"));
        tap(button("allOnButton"));
        QVERIFY(group->IsAllOn() && !group->IsMatchScene1());
        QVERIFY(!flag("scene1") && !lit("scene1Button"));
        screenshot("lighting-sidebar-labels.png");
        tap(scene1);
        QVERIFY2(allOff(group), "the recalled scene switches the lights back off");
        QVERIFY(group->IsMatchScene1() && flag("scene1") && lit("scene1Button") && flag("allOff"));

        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY2(g_linkSends.isEmpty(), qPrintable(g_linkSends.join('\n')));

        // The monopoly ends: the labels go with it.
        requestState(EngGroupStates::EXPANDED);
        QTRY_VERIFY_WITH_TIMEOUT(view()->labelsContainer()->labels().isEmpty(), WaitMs);
        QVERIFY(!view()->labelsContainer()->isVisible());
        QVERIFY(!button("scene1Button")->isVisible());
    }

    // Server mode against the simulator: the project has a storey and a room with a lighting group
    // each; the bar follows the shown location's group.
    void serverStart()
    {
        const QString path = m_dir.filePath("storey-and-room.vrp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(storeyAndRoom());
        file.close();
        QVERIFY(m_sim.start({QStringLiteral("--project"), path}));
        view()->global()->setProjectServer(QStringLiteral("127.0.0.1"), m_sim.port(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(locations() && locations()->projectId() == LP::ProjectId, 30000);
        QVERIFY(!GetCoreOptions()->loopback());
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() == locations().staticCast<Engine::VrelProject>(), WaitMs);
        QQuickItem *message = view()->msgDlg();
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), WaitMs);
        QVERIFY(QMetaObject::invokeMethod(message, "navClose"));
        QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(binding() && binding()->group() && binding()->group()->isValid(), WaitMs);
        QCOMPARE(int(binding()->group()->devId()), LP::Storey);
        QTRY_VERIFY_WITH_TIMEOUT(flag("allOff"), WaitMs);
        // Attached again, as when the location is shown anew: still one command per tap (below).
        binding()->attach();
    }

    // For the storey and then the room: all off from the bar, scene 1 stored, the hall light
    // switched on by a tap in the scheme, scene 1 recalled: the members are restored and the match
    // flag comes back, on the group and on the bar.
    void serverGroupOffAndScene_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("groupId");
        QTest::newRow("storey") << 1 << LP::Storey;
        QTest::newRow("room") << RoomLocation << LP::Room;
    }
    void serverGroupOffAndScene()
    {
        QFETCH(int, location);
        QFETCH(int, groupId);
        showLocation(location);
        QTRY_VERIFY_WITH_TIMEOUT(binding() && binding()->attached(), WaitMs);
        E::LightingObject *group = binding()->group();
        QCOMPARE(int(group->devId()), groupId);
        QTRY_VERIFY_WITH_TIMEOUT(group->isValid(), WaitMs);

        // Something on first, so that "all off" has work to do.
        int before = commands(0).size();
        tap(button("allOnButton"));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND %1 0 true").arg(groupId));
        QTRY_VERIFY_WITH_TIMEOUT(group->IsAllOn() && flag("allOn") && lit("allOnButton"), WaitMs);

        before = commands(0).size();
        tap(button("allOffButton"));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND %1 1 true").arg(groupId));
        QTRY_VERIFY_WITH_TIMEOUT(group->IsAllOff() && flag("allOff") && !flag("allOn"), WaitMs);
        for (qint32 id : groupId == LP::Storey
                             ? QVector<qint32>{LP::Switching, LP::Dimming, LP::Rgb, LP::Dynamic}
                             : QVector<qint32>{LP::Switching, LP::Dimming})
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<E::ILightObject *>(locations()->engineries()->get(id).data())->isOff(), WaitMs);

        if (location == 1) {
            // The bar becomes exclusive while the controller reports the dimmer faulty: the working
            // lights with a label point show their labels, the faulty one none.
            m_sim.send(QStringLiteral("invalid 12 2"));
            const auto dimmer = locations()->engineries()->get(LP::Dimming);
            QTRY_VERIFY_WITH_TIMEOUT(!dimmer->isValid(), WaitMs);
            requestState(EngGroupStates::EXCLUSIVE);
            QSet<int> labelled;
            for (Engine::LabelControl *label : view()->labelsContainer()->labels())
                labelled << label->obj()->GetID();
            QCOMPARE(labelled, (QSet<int>{LP::Rgb, LP::Dynamic}));
            m_sim.send(QStringLiteral("set 12 2 bool false"));
            QTRY_VERIFY_WITH_TIMEOUT(dimmer->isValid(), WaitMs);
        }
        QCOMPARE(sideBar()->property("nState").toInt(), int(EngGroupStates::EXCLUSIVE));
        before = commands(0).size();
        QVERIFY(hold(button("scene1Button"), [&] { return commands(before).size() > 0; }));
        QCOMPARE(commands(before), QStringList{QStringLiteral("COMMAND %1 4 true").arg(groupId)});
        QTRY_VERIFY_WITH_TIMEOUT(group->IsMatchScene1() && flag("scene1") && lit("scene1Button"), WaitMs);

        auto *hall = qobject_cast<E::ILightObject *>(locations()->engineries()->get(LP::Switching).data());
        before = commands(0).size();
        tap(toScreen(LP::centre(LP::Switching)));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 11 0 true"));
        QTRY_VERIFY_WITH_TIMEOUT(hall->isOn() && !group->IsMatchScene1() && !flag("scene1"), WaitMs);
        QVERIFY(!lit("scene1Button") && !flag("allOff"));
        if (location == RoomLocation)
            screenshot("lighting-sidebar-server-room.png");

        before = commands(0).size();
        tap(button("scene1Button"));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND %1 5 true").arg(groupId));
        QTRY_VERIFY_WITH_TIMEOUT(hall->isOff() && group->IsMatchScene1() && group->IsAllOff(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(flag("scene1") && lit("scene1Button") && flag("allOff"), WaitMs);
        QVERIFY(!flag("scene2") && !lit("scene2Button"));
    }

    void cleanupTestCase()
    {
        view()->global()->setProjectEmbedded(QStringLiteral("://Embedded/Project1"));
        m_sim.stop();
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestLightingSideBar)

#include "tst_lighting_sidebar.moc"
