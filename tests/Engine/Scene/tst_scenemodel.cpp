/*
 * Checks the scene model without a window or GL: aspects and arrangements, stepping through a
 * location's arrangements, status controls, model controls and transitions, and how VrelProject
 * attaches and detaches locations. init() builds a fresh project for each test and cleanup() drops
 * it. A SceneTestHost records the project's host calls in calls, and each TestControl appends its
 * hook calls to m_log, so tests check order by comparing these lists.
 */
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneBar.h"
#include "Engine/Scene/StatusControl.h"
#include "SceneTestHost.h"

#include <QtTest>

using namespace Vrel::Glent::Engine;

namespace {

// The eye sits at (eyeX, 0, 10) looking toward (eyeX, 10, 0), so the eye's x tells arrangements
// apart; each model in the map is placed at the origin with the given visibility.
Arrangement arrangement(float eyeX, QMap<int, bool> models = {})
{
    Arrangement a;
    a.setAspect(eyeX, 0, 10, eyeX, 10, 0);
    for (auto it = models.constBegin(); it != models.constEnd(); ++it)
        a.addModelInfo(it.key(), 0, 0, 0, it.value());
    return a;
}

} // namespace

class TestSceneModel : public QObject
{
    Q_OBJECT

    // Project: root 1 (site, model 10 leading to 2 and 3), floors 2 and 3 (model 20), 4 without
    // arrangements.
    QSharedPointer<VrelProject> m_project;
    QSharedPointer<ModelGeometry> m_site, m_floor;
    QStringList m_log;
    SceneTestHost *m_host = nullptr;

    // Arrangement i gets eye x = i and shows model id * 10, so the floors show model 20; the
    // location is registered in the project before it is returned.
    QSharedPointer<ILocation> location(int id, const QVariantList &path, int arrangements)
    {
        QSharedPointer<ILocation> loc(new ILocation(QStringLiteral("L%1").arg(id), id));
        for (int i = 0; i < arrangements; ++i)
            loc->addArrangement(arrangement(float(i), {{id * 10, true}}));
        loc->setSubLocations(path);
        m_project->addLocation(loc);
        return loc;
    }

private slots:
    void init()
    {
        m_host = new SceneTestHost;
        m_log.clear();
        m_project.reset(new VrelProject);
        m_host->m_project = m_project;
        m_site.reset(new ModelGeometry);
        // Both records use an empty index range; control 7 gets a scene record and navigation
        // surface 2 exists, while control 9 and surface 3 have none here.
        m_site->addControlSurface(0, 0, 7.0, QStringLiteral("S"));
        m_site->addNavSurface(0, 0, 2.0);
        m_floor.reset(new ModelGeometry);
        m_project->addGeometry(10, m_site);
        m_project->addGeometry(20, m_floor);
        m_project->setRootId(1);
        // Arrangement counts of 1, 3, 1 and 0 drive the single-arrangement, wrapping and throwing
        // cases.
        auto root = location(1, {1}, 1);
        auto f2 = location(2, {1, 2}, 3);
        auto f3 = location(3, {1, 3}, 1);
        location(4, {1, 4}, 0);
        QSharedPointer<IModel> site(new IModel(10, m_site));
        root->addModel(10, site);
        site->AddNavigationSurface(f2, false);
        site->AddNavigationSurface(f3, true);
        root->addNeighbour(2);
        root->addNeighbour(3);
        site->addControl(QSharedPointer<TestControl>::create(7, 2, &m_log), true);
        // Controls are added as 7, 8, 9, and the model lists them as 9, 7, 8, the order every
        // check below expects.
        site->addControl(QSharedPointer<TestControl>::create(8, 1, &m_log), false); // alarm: last
        site->addControl(QSharedPointer<TestControl>::create(9, 4, &m_log), true);  // first
        f2->addModel(20, QSharedPointer<IModel>(new IModel(20, m_floor)));
        f3->addModel(20, QSharedPointer<IModel>(new IModel(20, m_floor)));
    }

    void cleanup()
    {
        m_project.reset();
        delete m_host;
        m_host = nullptr;
    }

    void aspectsAndArrangements()
    {
        const Aspect def;
        QCOMPARE(def.center, QVector3D(0, 0, 1));
        const Aspect a(QVector3D(1, 2, 3), QVector3D(1, 2, 13));
        // The centre is the eye plus the unit direction to the target: from (1, 2, 3) toward (1,
        // 2, 13) that gives (1, 2, 4).
        QCOMPARE(a.center, QVector3D(1, 2, 4));
        // Opposite directions from one eye: the halfway direction vanishes, centre = eye.
        const Aspect b(QVector3D(1, 2, 3), QVector3D(1, 2, -7));
        QCOMPARE(lerp(a, b, 0.5f).center, QVector3D(1, 2, 3));
        // Directions +z and +x average to a diagonal that is normalised again, so the centre stays
        // one unit from the eye (2, 2, 3).
        const Aspect q = lerp(a, Aspect(QVector3D(3, 2, 3), QVector3D(13, 2, 3)), 0.5f);
        QCOMPARE(q.eye, QVector3D(2, 2, 3));
        QVERIFY(qAbs((q.center - q.eye).length() - 1.0f) < 1e-5f);

        Arrangement arr;
        arr.addModelInfo(5, 1, 2, 3, false);
        // A second entry for model 5 replaces the first, and visible set to true gives alpha 1.
        arr.addModelInfo(5, 4, 5, 6, true); // replaces
        QCOMPARE(arr.models[5].x, 4.0f);
        QCOMPARE(arr.models[5].alpha, 1.0f);
        arr.models[5].labels[7] = true;
        QVERIFY(arr.labelVisible(5, 7));
        QVERIFY(!arr.labelVisible(5, 8));
        QVERIFY(!arr.labelVisible(6, 7));
    }

    void locationArrangementsWrap()
    {
        auto f2 = m_project->get(2);
        QVERIFY(f2->hasAspects());
        // Floor 2's eyes have x 0, 1 and 2. From 0 the next is 1; after two steps the current is 2
        // and the next wraps to 0; one more step wraps the index to 0.
        QCOMPARE(f2->getNextArrangement().aspect.eye.x(), 1.0f);
        f2->nextArrangement();
        f2->nextArrangement();
        QCOMPARE(f2->getCurrentArrangement().aspect.eye.x(), 2.0f);
        QCOMPARE(f2->getNextArrangement().aspect.eye.x(), 0.0f);
        f2->nextArrangement();
        QCOMPARE(f2->currentArrangementIndex(), 0);
        auto root = m_project->get(1);
        // The root has a single arrangement, so hasAspects is false and stepping keeps index 0.
        QVERIFY(!root->hasAspects());
        root->nextArrangement();
        QCOMPARE(root->currentArrangementIndex(), 0);
        try {
            m_project->get(4)->getFirstArrangement();
            QFAIL("no throw");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Location::getFirstArrangement: empty"));
        }
    }

    void statusControlsAndBars()
    {
        ILocation loc;
        for (int i = 0; i < 8; ++i)
            loc.addStatusControl(QSharedPointer<StatusControl>::create());
        // Only eight status controls are listed; the ninth gives this warning and is left out of
        // the list.
        QTest::ignoreMessage(QtWarningMsg, "StatusControls size > 8");
        auto ninth = QSharedPointer<StatusControl>::create();
        loc.addStatusControl(ninth);
        QCOMPARE(loc.statusControls().size(), 8);
        loc.addSystemControl(QSharedPointer<StatusControl>::create());
        QCOMPARE(loc.systemControls().size(), 1);
        // The ninth is kept alive though not shown.
        QPointer<StatusControl> watch(ninth.data());
        ninth.reset();
        QVERIFY(watch);
    }

    void modelControlsAndNavigation()
    {
        auto root = m_project->get(1);
        auto site = root->models().value(10);
        QCOMPARE(root->neighbours(), (QVector<int>{2, 3}));
        QCOMPARE(site->transitions(), (QVector<Transition>{Transition(2, false), Transition(3, true)}));
        // Location 3 records model 10 and target 3 as the way into it.
        QCOMPARE(m_project->get(3)->ownerModel(), 10);
        QCOMPARE(m_project->get(3)->ownerTarget(), 3);
        // Alarm controls last, others to the front.
        QStringList order;
        for (const auto &c : site->Controls())
            order << QString::number(c->GetID());
        QCOMPARE(order, (QStringList{"9", "7", "8"}));
        // control() finds the geometry's record by the control's ID; control 9 has no record.
        QCOMPARE(site->control(7)->control(), &m_site->controls[7]);
        QVERIFY(!site->control(9)->control()); // no scene record for 9
        QVERIFY(site->control(7)->active());
        QVERIFY(!site->control(8)->active());
        QCOMPARE(site->control(7)->parent(), site.data());
        QCOMPARE(root->findControl(8), site->control(8));
        QVERIFY(!root->findControl(99));
        QVERIFY(!site->control(99));
    }

    void setCurrentAttachesAndDetaches()
    {
        QSignalSpy arr(m_project.data(), &VrelProject::curArrChanged);
        QSignalSpy loc(m_project.data(), &VrelProject::curLocChanged);
        m_project->setCurrent(1);
        QCOMPARE(m_project->current(), 1u);
        QCOMPARE(arr.count(), 1);
        QCOMPARE(loc.count(), 1);
        // Attaching wakes the controls in list order, and activeControls follows the same order.
        QCOMPARE(m_log, (QStringList{"awake 9", "awake 7", "awake 8"}));
        QCOMPARE(m_site->activeControls, (QVector<unsigned>{9, 7, 8}));
        QVERIFY(m_site->navSurfaces[2].enabled);
        QVERIFY(m_site->navSurfaces.contains(3)); // created empty for the transition to 3
        QVERIFY(m_site->navSurfaces[3].enabled);
        QVERIFY(m_site->controls[7].visible);
        // The host sees one call per step of the attach; hasAspect 0 matches the root's single
        // arrangement.
        QCOMPARE(m_host->calls,
                 (QStringList{"navSurfaces 10:2", "hasAspect 0", "navNodes 1", "status 0", "system 0"}));

        m_project->setCurrent(1); // same: nothing
        QCOMPARE(loc.count(), 1);
        QCOMPARE(arr.count(), 1);

        m_log.clear();
        m_host->calls.clear();
        m_project->setCurrent(2);
        // Leaving the root puts the controls to sleep in the same order, disables both navigation
        // surfaces and hides the control surfaces.
        QCOMPARE(m_log, (QStringList{"sleep 9", "sleep 7", "sleep 8"}));
        QVERIFY(!m_site->navSurfaces[2].enabled && !m_site->navSurfaces[3].enabled);
        QVERIFY(!m_site->controls[7].visible);
        QCOMPARE(m_host->calls.first(), QStringLiteral("clearNavSurfaces"));
        QVERIFY(m_host->calls.contains(QStringLiteral("hasAspect 1")));
        QCOMPARE(m_project->currentArrangement().aspect, m_project->get(2)->getFirstArrangement().aspect);

        // A location without arrangements throws and leaves the scene as it was.
        QVERIFY_EXCEPTION_THROWN(m_project->setCurrent(4), std::runtime_error);
        // setCurrent throws for location 4, and the current location stays 2.
        QCOMPARE(m_project->current(), 2u);
        // Navigating there (from QML, where an exception would end the program) is refused.
        QTest::ignoreMessage(QtWarningMsg, "VrelProject::changeLocation: location 4 has no arrangements");
        // changeLocation checks first and warns instead of throwing.
        m_project->changeLocation(4);
        QCOMPARE(m_project->current(), 2u);
        QTest::ignoreMessage(QtWarningMsg, "VrelProject::setCurrent: no location 77");
        m_project->setCurrent(77);
        QCOMPARE(m_project->current(), 2u);
    }

    void firstLocationIsShownWithoutAnimation()
    {
        QSignalSpy finished(m_project.data(), &VrelProject::aspectChangeFinished);
        // setRoot goes to root id 1 from init() and emits aspectChangeFinished once, without
        // waiting, with the widgets shown and the root not hidden.
        m_project->setRoot();
        QCOMPARE(m_project->current(), 1u);
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_host->calls.contains(QStringLiteral("showWidgets 0")));
        QVERIFY(!m_host->calls.contains(QStringLiteral("hide 1")));
        // back() in the root: the root is current, nothing starts.
        m_host->calls.clear();
        m_project->back();
        // At the root, back() and changeLocation to the current location make no host call.
        m_project->changeLocation(1);
        QVERIFY(m_host->calls.isEmpty());
        QCOMPARE(m_project->current(), 1u);
    }

    void lookups()
    {
        QCOMPARE(m_project->locationName(3), QStringLiteral("L3"));
        QCOMPARE(m_project->locationName(33), QString());
        // control() looks in the current location, so it finds nothing before setCurrent.
        QVERIFY(!m_project->control(10, 7)); // no current location yet
        m_project->setCurrent(1);
        QCOMPARE(m_project->control(10, 7)->GetID(), 7);
        QVERIFY(!m_project->control(11, 7));
        // findLocation returns the location that holds an active control with this ID; control 8
        // exists but is inactive, so the lookup for it throws.
        QCOMPARE(m_project->findLocation(7), 1);
        try {
            m_project->findLocation(8); // present but not active
            QFAIL("no throw");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Control not found"));
        }
        QSignalSpy nav(m_project.data(), &VrelProject::navOpacityChanged);
        m_project->setNavOpacity(1.0f);
        // The opacity starts at 1.0, so setting 1.0 again emits nothing, while 0.5 emits once.
        QCOMPARE(nav.count(), 0);
        m_project->setNavOpacity(0.5f);
        QCOMPARE(nav.count(), 1);
    }

    void locChangeHooksInOrder()
    {
        m_project->setCurrent(1);
        m_log.clear();
        m_host->calls.clear();
        m_project->beginLocChange();
        // beginLocChange calls the host's globals and logo hooks first, then each control in list
        // order; endLocChange calls the controls in the same order.
        QCOMPARE(m_host->calls, (QStringList{"globals begin", "logo begin"}));
        QCOMPARE(m_log, (QStringList{"begin 9", "begin 7", "begin 8"}));
        m_log.clear();
        m_project->endLocChange();
        QCOMPARE(m_log, (QStringList{"end 9", "end 7", "end 8"}));
    }

    void sharedControlsOutliveTheirModel()
    {
        // A control still held elsewhere must survive its model (no delete through the parent).
        QSharedPointer<TestControl> kept = QSharedPointer<TestControl>::create(5, 2, &m_log);
        QPointer<TestControl> watch(kept.data());
        {
            QSharedPointer<IModel> model(new IModel(1, QSharedPointer<ModelGeometry>()));
            model->addControl(kept, true);
            // addControl makes the model the control's QObject parent.
            QCOMPARE(kept->parent(), model.data());
            model->attach(); // without geometry: no crash
            model->detach();
        }
        // When the model ends, the control's parent is cleared but the control stays alive; only
        // dropping the last shared pointer destroys it.
        QVERIFY(watch);
        QVERIFY(!kept->parent());
        kept.reset();
        QVERIFY(!watch);
    }

    void barsAttachOnceAndInOrder()
    {
        class Bar : public ISceneBar
        {
        public:
            explicit Bar(QStringList *log) : m_log(log) {}
            void attach() override { *m_log << QStringLiteral("bar attach"); }
            void detach() override { *m_log << QStringLiteral("bar detach"); }
            QStringList *m_log;
        };
        auto root = m_project->get(1);
        QSharedPointer<ISceneBar> bar(new Bar(&m_log));
        QCOMPARE(root->addBar(bar), bar);
        // Adding the same bar again returns it without a second entry, and a null bar returns
        // null.
        QCOMPARE(root->addBar(bar), bar);
        QCOMPARE(root->bars().size(), 1);
        QVERIFY(!root->addBar(QSharedPointer<ISceneBar>()));
        m_project->setCurrent(1);
        QCOMPARE(m_log.first(), QStringLiteral("bar attach"));
        // Attaching the root attaches the bar once, before anything else is logged.
        QCOMPARE(m_log.count(QStringLiteral("bar attach")), 1);
        m_log.clear();
        m_project->setCurrent(2);
        // Leaving for location 2 detaches the bar first.
        QCOMPARE(m_log.first(), QStringLiteral("bar detach"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSceneModel)
#include "tst_scenemodel.moc"
