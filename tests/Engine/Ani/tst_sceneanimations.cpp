/*
 * Tests the scene animations against a two-location project served by SceneTestHost. init builds
 * location 1 with two arrangements and models 1 and 2, and location 2 with model 3. Each test
 * drives an animation by hand with start, pause and setCurrentTime. It then checks the
 * interpolated arrangement, the interface opacity, the signals, the host's recorded calls and the
 * control's log. The arrangement change is checked at 1000 ms with its switch just after the
 * midpoint, and the camera move at 200 ms.
 */
#include "Engine/Ani/BlinkAni.h"
#include "Engine/Ani/VGLArrAni.h"
#include "Engine/Ani/VGLAspectAni.h"
#include "Engine/Ani/VGLLocAni.h"
#include "Engine/Ani/VGLNextArrAni.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "SceneTestHost.h"

#include <QtTest>

using namespace Vrel::Glent::Engine;
using namespace Vrel::Glent::Engine::Ani;

namespace {

// Drives an animation by hand: started (so start() runs its side effects), paused, then set to
// the given times.
template <typename A> void startPaused(A *ani)
{
    // start() runs the animation's set-up; pause() stops its clock, so only setCurrentTime moves
    // it.
    ani->start();
    ani->pause();
}

// Interpolated floats carry rounding, so they are compared within 1e-5.
bool near(float a, float b)
{
    return qAbs(a - b) < 1e-5f;
}

} // namespace

class TestSceneAnimations : public QObject
{
    Q_OBJECT

    QSharedPointer<VrelProject> m_project;
    SceneTestHost *m_host = nullptr;
    QStringList m_log;

private slots:
    void init()
    {
        // A fresh host and project for every test, so no test sees state left by an earlier
        // animation.
        m_host = new SceneTestHost;
        m_project.reset(new VrelProject);
        m_host->m_project = m_project;
        m_project->setRootId(1);
        // Location 1: models 1 (shown, offset 10,0,0) and 2 (hidden). Two arrangements.
        // Location 2: only model 3.
        QSharedPointer<ILocation> a(new ILocation(QStringLiteral("A"), 1));
        Arrangement a0, a1;
        a0.setAspect(0, 0, 10, 0, 10, 10);
        a0.addModelInfo(1, 10, 0, 0, true);
        a0.addModelInfo(2, 0, 0, 0, false);
        a1.setAspect(10, 0, 10, 10, -10, 10);
        a1.addModelInfo(1, 0, 0, 0, true);
        a1.addModelInfo(2, 0, 0, 4, true);
        a->addArrangement(a0);
        a->addArrangement(a1);
        a->setSubLocations({1});
        QSharedPointer<ILocation> b(new ILocation(QStringLiteral("B"), 2));
        Arrangement b0;
        b0.setAspect(0, 20, 10, 0, 30, 10);
        b0.addModelInfo(3, 0, 0, 0, true);
        b->addArrangement(b0);
        b->setSubLocations({1, 2});
        QSharedPointer<ModelGeometry> g(new ModelGeometry);
        QSharedPointer<IModel> m1(new IModel(1, g));
        // Model 1 carries a TestControl that writes to m_log; the tests look for its "begin 5" and
        // "sleep 5" entries.
        m1->addControl(QSharedPointer<TestControl>::create(5, 2, &m_log), true);
        a->addModel(1, m1);
        b->addModel(3, QSharedPointer<IModel>(new IModel(3, g)));
        m_project->addLocation(a);
        m_project->addLocation(b);
        m_project->setCurrent(1);
        // Calls and log entries made while building are cleared, so each test sees only what its
        // animation triggers.
        m_host->calls.clear();
        m_log.clear();
    }

    void cleanup()
    {
        // The project is released before the host that refers to it is deleted.
        m_project.reset();
        delete m_host;
        m_host = nullptr;
    }

    void arrangementChangeTiming()
    {
        const Arrangement from = m_project->currentArrangement();
        const Arrangement to = m_project->get(1)->getNextArrangement();
        auto *ani = new VGLNextArrAni;
        QCOMPARE(ani->duration(), 1000);
        ani->setArrangements(Arrangement(), to); // starts from what is on screen regardless
        QSignalSpy finished(m_project.data(), &VrelProject::aspectChangeFinished);
        startPaused(ani);
        QCOMPARE(m_host->calls.mid(0, 2), (QStringList{"clearGadjets", "hide 1"}));

        // At 250 ms the first half (0 to 500 ms) is halfway. Model 1 moves x 10 to 0, giving 5.
        // Model 2, hidden in a0 and shown at z 4 in a1, is at alpha 0.5 and z 2. The navigation
        // fades from 1 to 0.5.
        ani->setCurrentTime(250); // s = 0.5
        Arrangement w = m_project->currentArrangement();
        QVERIFY(near(w.models[1].x, 5.0f));
        QVERIFY(near(w.models[2].alpha, 0.5f));
        QVERIFY(near(w.models[2].z, 2.0f));
        QCOMPARE(w.aspect, lerp(from.aspect, to.aspect, 0.5f));
        QVERIFY(near(m_project->navOpacity(), 0.5f));
        QCOMPARE(ani->phase(), 1);

        // 500 ms ends the interpolation at the full target aspect, but the switch signal has not
        // fired yet.
        ani->setCurrentTime(500); // the end of the first half: still interpolating
        QCOMPARE(finished.count(), 0);
        QVERIFY(near(m_project->navOpacity(), 0.0f));
        QCOMPARE(m_project->currentArrangement().aspect, lerp(from.aspect, to.aspect, 1.0f));

        ani->setCurrentTime(501); // the midpoint: the target is set exactly, once
        QCOMPARE(ani->phase(), 2);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(m_project->currentArrangement().aspect, to.aspect);
        // The location's own arrangement index also moves to the target, index 1.
        QCOMPARE(m_project->get(1)->currentArrangementIndex(), 1);
        QVERIFY(m_host->calls.contains(QStringLiteral("hide 0")));
        QVERIFY(m_host->calls.contains(QStringLiteral("showLines 1")));

        // The second half only fades the interface back in; the finished signal stays at one.
        ani->setCurrentTime(750); // the interface comes back; the scene stays
        QVERIFY(near(m_project->navOpacity(), 0.5f));
        QCOMPARE(m_project->currentArrangement().aspect, to.aspect);
        ani->setCurrentTime(1000);
        QVERIFY(near(m_project->navOpacity(), 1.0f));
        QCOMPARE(finished.count(), 1);
        delete ani;
    }

    void modelMissingFromTargetFadesTowardOffsetZero()
    {
        QSharedPointer<ILocation> b = m_project->get(2);
        // Moves from location 1 to location 2, whose only arrangement holds model 3 alone.
        auto *ani = new VGLLocAni(b);
        startPaused(ani);
        QCOMPARE(m_host->calls.mid(0, 5),
                 (QStringList{"globals begin", "logo begin", "clearLabels", "clearGadjets", "hide 1"}));
        QCOMPARE(m_log, (QStringList{"begin 5"}));
        // At 200 ms s = 0.4: model 1, absent from location 2, fades from alpha 1 to 0.6, and its x
        // goes from 10 toward 0, giving 6.
        ani->setCurrentTime(200); // s = 0.4
        const Arrangement w = m_project->currentArrangement();
        QVERIFY(near(w.models[1].alpha, 0.6f));
        QVERIFY(near(w.models[1].x, 6.0f));
        QVERIFY(!w.models.contains(3)); // only in the target: appears at the midpoint
        // The old location stays attached until the midpoint.
        QCOMPARE(m_project->current(), 1u);
        QVERIFY(!m_log.contains(QStringLiteral("sleep 5")));

        // At 600 ms, past the 500 ms midpoint, location 2 is current and model 1's control has
        // gone to sleep. Opacity is 0.2 of the way back from 0.
        ani->setCurrentTime(600);
        QCOMPARE(m_project->current(), 2u);
        QVERIFY(m_log.contains(QStringLiteral("sleep 5")));
        QVERIFY(m_project->currentArrangement().models.contains(3));
        QVERIFY(!m_project->currentArrangement().models.contains(1));
        QVERIFY(m_host->calls.contains(QStringLiteral("showWidgets 0")));
        QVERIFY(near(m_project->navOpacity(), 0.2f)); // coming back from 0
        delete ani;
    }

    void locationChangeRunsToTheEnd()
    {
        QSignalSpy loc(m_project.data(), &VrelProject::curLocChanged);
        // changeLocation starts a real animation, so the result is awaited with QTRY for up to 3
        // s.
        m_project->changeLocation(2);
        QCOMPARE(m_project->current(), 1u); // animated: not yet
        QTRY_COMPARE_WITH_TIMEOUT(m_project->current(), 2u, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(near(m_project->navOpacity(), 1.0f), 3000);
        // The location signal fires exactly once for the whole animated change.
        QCOMPARE(loc.count(), 1);
        m_project->back(); // to the parent, location 1
        QTRY_COMPARE_WITH_TIMEOUT(m_project->current(), 1u, 3000);
    }

    void withoutAProjectNothingChanges()
    {
        // With the host's project pointer cleared, ticks at 300 and 800 ms must leave the
        // arrangement and its model set untouched.
        m_host->m_project.reset();
        const Arrangement before = m_project->currentArrangement();
        VGLArrAni ani;
        ani.setArrangements(before, m_project->get(2)->getFirstArrangement());
        startPaused(&ani);
        ani.setCurrentTime(300);
        ani.setCurrentTime(800);
        QCOMPARE(m_project->currentArrangement().aspect, before.aspect);
        QCOMPARE(m_project->currentArrangement().models.keys(), before.models.keys());
    }

    void cameraMove()
    {
        const Aspect from(QVector3D(0, 0, 0), QVector3D(0, 1, 0));
        const Aspect to(QVector3D(4, 0, 0), QVector3D(4, 0, 1));
        auto *ani = new VGLAspectAni;
        // The camera move lasts 200 ms, so 100 ms is the halfway point.
        QCOMPARE(ani->duration(), 200);
        ani->setAspects(from, to);
        ani->setTarget(m_project.data());
        QSignalSpy arr(m_project.data(), &VrelProject::curArrChanged);
        startPaused(ani);
        ani->setCurrentTime(100);
        QCOMPARE(m_project->currentArrangement().aspect, lerp(from, to, 0.5f));
        QVERIFY(arr.count() >= 1);
        // resume lets the animation run to its end on the event loop.
        ani->resume();
        QTRY_COMPARE_WITH_TIMEOUT(ani->state(), QAbstractAnimation::Stopped, 2000);
        QCOMPARE(m_project->currentArrangement().aspect, to);
        QVERIFY(m_host->calls.contains(QStringLiteral("showLines 1")));
        // Disconnected when stopped: later ticks no longer reach the project.
        ani->setCurrentTime(0);
        QCOMPARE(m_project->currentArrangement().aspect, to);
        delete ani;

        VGLAspectAni lone;
        // A target-less VGLAspectAni warns on start. ignoreMessage makes the warning expected, and
        // the test fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, "VGLAspectAni::start: no target");
        lone.start();
        lone.stop();
    }

    void blinkProgress()
    {
        BlinkAni blink;
        QCOMPARE(blink.duration(), 1000);
        // With a 400 ms duration, 100 ms is a quarter, giving progress 0.25; stop resets progress
        // to 0.
        blink.setDuration(400);
        QSignalSpy progress(&blink, &BlinkAni::progressChanged);
        blink.start();
        blink.pause();
        blink.setCurrentTime(100);
        QVERIFY(near(blink.progress(), 0.25f));
        blink.stop();
        QCOMPARE(blink.progress(), 0.0f);
        QVERIFY(progress.count() >= 3);
    }
};

// Only a core application is created, without a GUI.
QTEST_GUILESS_MAIN(TestSceneAnimations)
#include "tst_sceneanimations.moc"
