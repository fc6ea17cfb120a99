#include "AppTestMain.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroupMA.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/IBar.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include "TestEnv.h"
#include "TouchScene.h"

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

namespace {

// A scene control of one group that records what its side bar tells it.
class RecordingControl : public Vrel::Glent::Logic::Controls::IEngineeringControl3D
{
public:
    explicit RecordingControl(int group) : m_group(group) {}
    int group() const override { return m_group; }
    void setMonopoly() override { ++monopolies; }
    void progressState(int from, int to, float progress) override
    {
        ISceneControl::progressState(from, to, progress);
        steps << std::make_tuple(from, to, progress);
    }
    int monopolies = 0;
    QList<std::tuple<int, int, float>> steps;

private:
    int m_group;
};

} // namespace

// The side bars of the real main screen in the application window, driven by synthetic touch:
// swipes widen and narrow them, one group at a time can be exclusive, resets bring all back.
class TestSideBars : public QObject
{
    Q_OBJECT

private:
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    QQuickWindow *window() { return view()->window(); }
    EngGroupManager *manager() { return view()->groupManager(); }
    EngineryGroupMA *bar(const QString &name)
    {
        return qobject_cast<EngineryGroupMA *>(manager()->sideBarByName(name));
    }
    QObject *ui() { return view()->uiSettings(); }
    int uiInt(const char *key) { return ui()->property(key).toInt(); }

    void waitAnimation()
    {
        QTRY_VERIFY_WITH_TIMEOUT(manager()->animation()->state() == QAbstractAnimation::Stopped, 10000);
    }

    // All bars shown (as their bindings do on a location with their groups), reset and settled.
    void resetAll()
    {
        for (EngineryGroupMA *g : manager()->groups()) {
            g->setActive(true);
            g->setIgnoreSwap(false);
        }
        manager()->clearStates();
        waitAnimation();
        GlentTest::waitForFrames(window(), 2);
    }

    // A one-finger swipe in a bar's own coordinates, every move delivered before the next.
    void swipe(EngineryGroupMA *g, QPointF from, QPointF to, int steps = 8)
    {
        const QPoint a = g->mapToScene(from).toPoint();
        const QPoint b = g->mapToScene(to).toPoint();
        QTest::touchEvent(window(), m_touch).press(0, a, window());
        GlentTest::waitForFrames(window(), 1);
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = a + (b - a) * i / steps;
            QTest::touchEvent(window(), m_touch).move(0, p, window());
            GlentTest::waitForFrames(window(), 1);
        }
        QTest::touchEvent(window(), m_touch).release(0, b, window());
        GlentTest::waitForFrames(window(), 2);
    }

    // Horizontal positions of a swipe, in the bar's coordinates: fw bar widths plus fs capture margins.
    QPointF at(EngineryGroupMA *g, double fw, double fs, double dy = 0)
    {
        return QPointF(fw * g->width() + fs * g->captureMargin(), g->height() / 2 + dy);
    }

    // Named gestures used by the rows.
    void gesture(const QString &what)
    {
        if (what == "reset") {
            view()->resetProject();
            waitAnimation();
            return;
        }
        const QStringList parts = what.split(':');
        EngineryGroupMA *g = bar(parts.value(0));
        QVERIFY2(g, qPrintable(parts.value(0)));
        const QString kind = parts.value(1);
        const bool right = g->side() == QLatin1String("right");
        const double s = right ? -1 : 1; // away from the bar's screen edge
        const double edge = right ? 1 : 0;
        if (kind == "widen") // from on the bar out past its open side
            swipe(g, at(g, 0.5, 0), at(g, right ? 0 : 1, 0.5 * s));
        else if (kind == "narrow") // from the capture strip back onto the bar
            swipe(g, at(g, 1 - edge, 0.5 * s), at(g, 0.5, 0));
        else if (kind == "diagonal") // widening, but more down than across
            swipe(g, at(g, 0.5, 0), at(g, right ? 0 : 1, 0.5 * s, 3 * g->captureMargin()));
        else if (kind == "marginShort") // starts in the capture margin, stays inside it
            swipe(g, at(g, right ? 0 : 1, 0.1 * s), at(g, right ? 0 : 1, 0.8 * s));
        else if (kind == "marginLong") // starts in the capture margin, leaves it outwards
            swipe(g, at(g, right ? 0 : 1, 0.1 * s), at(g, right ? 0 : 1, 1.3 * s));
        else
            QFAIL(qPrintable("unknown gesture " + what));
        waitAnimation();
    }

    QString states()
    {
        QString s;
        for (int group = 0; group < 8; ++group) {
            EngineryGroupMA *g = nullptr;
            for (EngineryGroupMA *x : manager()->groups())
                if (x->nGroup() == group)
                    g = x;
            s += g ? QString::number(g->nState()) : QStringLiteral("-");
        }
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        m_touch = QTest::createTouchDevice();
        QVERIFY(manager());
        QCOMPARE(manager()->groups().size(), 8);
        QCOMPARE(manager()->leftGroups().size(), 5);
        QCOMPARE(manager()->rightGroups().size(), 3);
    }

    // Each group's bar is registered under its name, group and side; a binding finds it by name.
    void registrationAndLookup()
    {
        const QList<QPair<QString, int>> left = {{"LightSideScenesBar", 4},
                                                 {"AccessGroupSideBar", 0},
                                                 {"MechanicsSideBar", 5},
                                                 {"HandlingSideBar", 3},
                                                 {"AlarmSideBar", 1}};
        const QList<QPair<QString, int>> right = {
            {"ClimateSideBar", 2}, {"WaterSideBar", 7}, {"MultiroomSideBar", 6}};
        for (int i = 0; i < left.size(); ++i) {
            QCOMPARE(manager()->leftGroups().at(i)->objectName(), left.at(i).first);
            QCOMPARE(manager()->leftGroups().at(i)->nGroup(), left.at(i).second);
            QCOMPARE(manager()->leftGroups().at(i)->side(), QString("left"));
        }
        for (int i = 0; i < right.size(); ++i) {
            QCOMPARE(manager()->rightGroups().at(i)->objectName(), right.at(i).first);
            QCOMPARE(manager()->rightGroups().at(i)->nGroup(), right.at(i).second);
            QCOMPARE(manager()->rightGroups().at(i)->side(), QString("right"));
        }
        QCOMPARE(view()->sideBar("ClimateSideBar"), manager()->rightGroups().at(0).data());
        QVERIFY(!view()->sideBar("NoSuchBar"));

        // The binding base: the bar is found lazily, detach hides it; an unknown name stays unresolved.
        Vrel::Glent::Logic::Bars::IBar binding("WaterSideBar");
        QCOMPARE(binding.QmlBar(), view()->sideBar("WaterSideBar"));
        bar("WaterSideBar")->setActive(true);
        binding.detach();
        QCOMPARE(bar("WaterSideBar")->active(), false);
        Vrel::Glent::Logic::Bars::IBar unknown("NoSuchBar");
        QVERIFY(!unknown.QmlBar());
        unknown.detach(); // nothing to hide, nothing happens
    }

    // Widths of every state come from the interface grid.
    void stateWidths()
    {
        EngineryGroupMA *g = bar("LightSideScenesBar");
        QCOMPARE(g->stateWidth(EngGroupStates::HIDDEN), uiInt("sf"));
        QCOMPARE(g->stateWidth(EngGroupStates::COLLAPSED), uiInt("sf"));
        QCOMPARE(g->stateWidth(EngGroupStates::EXPANDED), uiInt("spw"));
        QCOMPARE(g->stateWidth(EngGroupStates::EXCLUSIVE), uiInt("spw") + uiInt("sm"));
        QCOMPARE(g->stateWidth(EngGroupStates::SUPER), uiInt("spw") + uiInt("sm") + 50);
        QCOMPARE(g->stateWidth(EngGroupStates::FULLSCREEN), int(manager()->width()));
        QCOMPARE(g->captureMargin(), uiInt("sz"));
    }

    // Swipes from a reset screen (every bar expanded). `before` are gestures that set the scene,
    // `reset` the resets between them and the row's gesture, `expected` the states of groups 0..7
    // (access, alarm, climate, handling, lighting, mechanics, multiroom, water) after it.
    void swipes_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("monopoly");

        QTest::newRow("expanded bar narrows to collapsed") << QStringList() << ""
                                                           << "LightSideScenesBar:narrow"
                                                           << "22221222"
                                                           << "";
        QTest::newRow("collapsed bar widens from its capture strip")
            << QStringList{"LightSideScenesBar:narrow"} << ""
            << "LightSideScenesBar:marginLong"
            << "22222222"
            << "";
        QTest::newRow("second widening makes it exclusive, the others collapse") << QStringList() << ""
                                                                                 << "LightSideScenesBar:widen"
                                                                                 << "11113111"
                                                                                 << "LightSideScenesBar";
        QTest::newRow("another bar breaks the monopoly, all expand")
            << QStringList{"LightSideScenesBar:widen"} << ""
            << "ClimateSideBar:widen"
            << "22222222"
            << "";
        QTest::newRow("break keeps bars collapsed by hand")
            << QStringList{"AccessGroupSideBar:narrow", "LightSideScenesBar:widen"} << ""
            << "ClimateSideBar:widen"
            << "12222222"
            << "";
        QTest::newRow("exclusive bar narrowing breaks the monopoly")
            << QStringList{"LightSideScenesBar:widen"} << ""
            << "LightSideScenesBar:narrow"
            << "22222222"
            << "";
        QTest::newRow("diagonal swipe changes nothing") << QStringList() << ""
                                                        << "LightSideScenesBar:diagonal"
                                                        << "22222222"
                                                        << "";
        QTest::newRow("start in the margin, end inside it: nothing") << QStringList() << ""
                                                                     << "LightSideScenesBar:marginShort"
                                                                     << "22222222"
                                                                     << "";
        QTest::newRow("start in the margin, leave it outwards: widens") << QStringList() << ""
                                                                        << "LightSideScenesBar:marginLong"
                                                                        << "11113111"
                                                                        << "LightSideScenesBar";
        QTest::newRow("right bar mirrored: moving left widens") << QStringList() << ""
                                                                << "ClimateSideBar:widen"
                                                                << "11311111"
                                                                << "ClimateSideBar";
        QTest::newRow("right bar mirrored: moving right narrows") << QStringList() << ""
                                                                  << "WaterSideBar:narrow"
                                                                  << "22222221"
                                                                  << "";
        // A project change while a group was exclusive: the first swipe afterwards is taken as it is.
        QTest::newRow("reset forgets the exclusive group")
            << QStringList{"LightSideScenesBar:widen"} << "reset"
            << "AccessGroupSideBar:narrow"
            << "12222222"
            << "";
        // A bar collapsed by hand before a reset is expanded by it and counts as expanded afterwards.
        QTest::newRow("reset forgets bars collapsed by hand")
            << QStringList{"AccessGroupSideBar:narrow", "reset", "LightSideScenesBar:widen"} << ""
            << "ClimateSideBar:widen"
            << "22222222"
            << "";
        // Two resets in a row (the view's, then the new project's): every bar still ends expanded.
        QTest::newRow("second reset during the animation restarts it")
            << QStringList{"LightSideScenesBar:widen"} << "double"
            << ""
            << "22222222"
            << "";
    }

    void swipes()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, reset);
        QFETCH(QString, gesture);
        QFETCH(QString, expected);
        QFETCH(QString, monopoly);

        resetAll();
        QCOMPARE(states(), QString("22222222"));
        for (const QString &g : before) {
            this->gesture(g);
            if (QTest::currentTestFailed())
                return;
        }
        if (reset == "reset") {
            QSignalSpy monopolyChanged(manager(), &EngGroupManager::monopolyChanged);
            view()->resetProject();
            QCOMPARE(monopolyChanged.count(), 1);
            QCOMPARE(monopolyChanged.at(0).at(0).value<EngineryGroup *>(), nullptr);
            QVERIFY(!manager()->monopoly());
            waitAnimation();
        } else if (reset == "double") {
            manager()->clearStates();
            // Held past the middle of the first run: the bars have taken their new state...
            manager()->animation()->pause();
            manager()->animation()->setCurrentTime(700);
            QCOMPARE(states(), QString("22222222"));
            manager()->clearStates(); // ... and the second reset starts over from collapsed
            QCOMPARE(states(), QString("11111111"));
            QVERIFY(manager()->animation()->state() == QAbstractAnimation::Running);
            QVERIFY(manager()->animation()->currentTime() < 500);
            waitAnimation();
        }

        QList<QSignalSpy *> asks;
        for (EngineryGroupMA *g : manager()->groups())
            asks << new QSignalSpy(g, &EngineryGroup::askNewState);
        if (!gesture.isEmpty())
            this->gesture(gesture);
        int askCount = 0;
        for (QSignalSpy *s : asks)
            askCount += s->count();
        qDeleteAll(asks);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(states(), expected);
        QCOMPARE(manager()->monopoly() ? manager()->monopoly()->objectName() : QString(), monopoly);
        if (QString(QTest::currentDataTag()).contains("nothing"))
            QCOMPARE(askCount, 0); // the whole gesture was delivered and asked for no state
        for (EngineryGroupMA *g : manager()->groups()) {
            QCOMPARE(g->width(), double(g->stateWidth(g->nState())));
            QVERIFY(g->isVisible());
        }
    }

    // While a bar ignores swipes (the climate slider is dragged), swipes over it do nothing.
    void ignoreSwap()
    {
        resetAll();
        EngineryGroupMA *g = bar("ClimateSideBar");
        g->setIgnoreSwap(true);
        QSignalSpy asks(g, &EngineryGroup::askNewState);
        gesture("ClimateSideBar:widen");
        QCOMPARE(asks.count(), 0);
        QCOMPARE(states(), QString("22222222"));
        g->setIgnoreSwap(false);
        gesture("ClimateSideBar:widen");
        QCOMPARE(asks.count(), 1);
        QCOMPARE(states(), QString("11311111"));
    }

    // In demo mode a state change shows its message; a tap on a collapsed bar's strip expands it.
    void demoTextAndStripTap()
    {
        resetAll();
        QQuickItem *demoText = manager()->demoText();
        QVERIFY(demoText);
        QVERIFY(Vrel::Glent::GetCoreOptions()->loopback());
        gesture("LightSideScenesBar:widen");
        QCOMPARE(demoText->property("shownText").toString(), QString("Lighting: only this group is shown"));
        gesture("MechanicsSideBar:widen"); // breaks the monopoly
        // Mechanics is collapsed and exclusive is broken: a tap on its strip expands it again.
        resetAll();
        gesture("MechanicsSideBar:narrow");
        QCOMPARE(states(), QString("22222122"));
        EngineryGroupMA *g = bar("MechanicsSideBar");
        QQuickItem *strip = g->findChild<QQuickItem *>("ma2");
        QVERIFY(strip);
        const QPoint p = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2)).toPoint();
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
        waitAnimation();
        QTRY_COMPARE_WITH_TIMEOUT(states(), QString("22222222"), 10000);
        QCOMPARE(demoText->property("shownText").toString(), QString("Blinds and shutters: panel expanded"));
    }

    // The camera's move narrows every bar with it and brings it back.
    void collapseFollowsTheCamera()
    {
        resetAll();
        gesture("LightSideScenesBar:widen");
        view()->collapse(1.0f);
        for (EngineryGroupMA *g : manager()->groups())
            QCOMPARE(g->width(), double(g->stateWidth(EngGroupStates::COLLAPSED)));
        QCOMPARE(view()->project()->navOpacity(), 0.0f);
        view()->collapse(0.25f);
        QCOMPARE(view()->project()->navOpacity(), 0.75f);
        EngineryGroupMA *light = bar("LightSideScenesBar");
        QCOMPARE(light->width(), 0.75 * light->stateWidth(EngGroupStates::EXCLUSIVE) +
                                     0.25 * light->stateWidth(EngGroupStates::COLLAPSED));
        view()->collapse(0.0f);
        for (EngineryGroupMA *g : manager()->groups())
            QCOMPARE(g->width(), double(g->stateWidth(g->nState())));
        QCOMPARE(view()->project()->navOpacity(), 1.0f);
    }

    // The default demo with its side bars shown: all expanded, then lighting exclusive.
    void screenshots()
    {
        resetAll();
        const QString dir = QDir(QStringLiteral(GLENT_BIN_DIR "/..")).absolutePath();
        QImage expanded = window()->grabWindow();
        QVERIFY(expanded.save(dir + "/tst_sidebars-expanded.png"));
        // The lighting bar's start stripe is drawn in the lighting colour.
        EngineryGroupMA *light = bar("LightSideScenesBar");
        const QPoint stripe = light->mapToScene(QPointF(2, light->height() / 2)).toPoint();
        QCOMPARE(QColor(expanded.pixel(stripe)).name(), QString("#ffd700"));
        gesture("LightSideScenesBar:widen");
        GlentTest::waitForFrames(window(), 3);
        QImage exclusive = window()->grabWindow();
        QVERIFY(exclusive.save(dir + "/tst_sidebars-exclusive.png"));
        // The exclusive bar ends in its stop stripe; the collapsed climate bar is its stripe only.
        const QPoint stop = light->mapToScene(QPointF(light->width() - 1, light->height() / 2)).toPoint();
        QCOMPARE(QColor(exclusive.pixel(stop)).name(), QString("#ffd700"));
        EngineryGroupMA *climate = bar("ClimateSideBar");
        QCOMPARE(climate->width(), double(uiInt("sf")));
        qInfo() << "screenshots:" << dir + "/tst_sidebars-expanded.png"
                << dir + "/tst_sidebars-exclusive.png";
        resetAll();
    }

    // The scene controls of a group follow its bar: progress while it changes, the monopoly when it
    // becomes exclusive and on every location shown while it stays so; never after a reset.
    void controlsFollowTheBar()
    {
        QStringList log;
        QSharedPointer<VrelProject> project =
            TouchScene::build(TouchScene::roundTrip(TouchScene::records()), &log);
        auto lamp = QSharedPointer<RecordingControl>::create(4);       // lighting, in the shown model
        auto hiddenLamp = QSharedPointer<RecordingControl>::create(4); // lighting, in a hidden model
        auto heater = QSharedPointer<RecordingControl>::create(2);     // climate, in the shown model
        auto lampThere = QSharedPointer<RecordingControl>::create(4);  // lighting, in location 2
        project->get(1)->models().value(10)->addControl(lamp, false);
        project->get(1)->models().value(11)->addControl(hiddenLamp, false);
        project->get(1)->models().value(10)->addControl(heater, false);
        project->get(2)->models().value(20)->addControl(lampThere, false);
        view()->setProject(project);
        project->setRoot();
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), 1, 10000);
        resetAll();
        lamp->steps.clear();
        heater->steps.clear();
        hiddenLamp->steps.clear();

        EngineryGroupMA *light = bar("LightSideScenesBar");
        const QList<Vrel::Glent::Logic::Controls::IEngineeringControl3D *> controls = light->groupControls();
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.first(), lamp.data());

        gesture("LightSideScenesBar:widen");
        QCOMPARE(states(), QString("11113111"));
        QCOMPARE(lamp->monopolies, 1);
        QCOMPARE(hiddenLamp->monopolies, 0);
        QCOMPARE(heater->monopolies, 0);
        QVERIFY(hiddenLamp->steps.isEmpty());
        // First half towards exclusive with growing progress, then the settled state up to 1.
        QVERIFY(!lamp->steps.isEmpty());
        float last = -1;
        bool settled = false;
        for (const auto &[from, to, progress] : lamp->steps) {
            if (from == 2 && to == 3) {
                QVERIFY(!settled);
                QVERIFY(progress >= last);
                last = progress;
            } else {
                QCOMPARE(from, 3);
                QCOMPARE(to, 3);
                settled = true;
            }
        }
        QVERIFY(last > 0);
        QCOMPARE(lamp->steps.last(), std::make_tuple(3, 3, 1.0f));
        QCOMPARE(std::get<0>(heater->steps.first()), 2);
        QCOMPARE(std::get<1>(heater->steps.first()), 1);

        // The controls of the next location learn of the monopoly.
        project->changeLocation(2);
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lampThere->monopolies, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, 10000);
        project->back();
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lamp->monopolies, 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, 10000);

        // After a reset no group is exclusive: a location change tells no control of one.
        view()->resetProject();
        waitAnimation();
        project->changeLocation(2);
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, 10000);
        QCOMPARE(lampThere->monopolies, 1);
        QCOMPARE(lamp->monopolies, 2);
        view()->setProject({});
    }

private:
    QTouchDevice *m_touch = nullptr;
};

GLENT_APP_TEST_MAIN(GlentApp, TestSideBars)
#include "tst_sidebars.moc"
