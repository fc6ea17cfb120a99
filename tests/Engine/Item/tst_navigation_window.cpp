// Touch and mouse on the real scene item in the application window under Xvfb: synthetic mouse
// and touch events go through Mnemo's input handling into the gesture logic. The small building
// of TouchScene checks the rules; the first demo building is walked through by tapping every
// location's floor area and pinching back out, with a screenshot of every location reached
// (written to <build>/walkthrough/).
#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/RootViewSceneHost.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"
#include "TestEnv.h"
#include "TouchScene.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;
namespace P = Vrel::Glent::Logic::Project;

class TestNavigationWindow : public QObject
{
    Q_OBJECT

    QStringList log;
    QSharedPointer<VrelProject> project;
    QTouchDevice *touch = nullptr;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Mnemo *mnemo() { return view()->mnemo(); }
    GlentWindow *window() { return view()->window(); }

    void show(QSharedPointer<VrelProject> p)
    {
        project = p;
        view()->setProject(p);
        p->setRoot();
        QTRY_VERIFY(mnemo()->node());
        QCOMPARE(p->currentId(), p->rootId());
    }
    // Window point of a point of a model as placed in the arrangement on screen.
    QPoint toScreen(int modelId, const QVector3D &pt)
    {
        const ModelInfo info = project->currentArrangement().models.value(modelId);
        const QVector3D w = pt + QVector3D(info.x, info.y, info.z);
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(w, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2,
                           mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }
    void waitSettled(int location)
    {
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), location, 5000);
        // The second half of the animation brings the interface back.
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, 3000);
        QTest::qWait(50);
    }
    void pinchClose(const QPoint &centre)
    {
        QTest::touchEvent(window(), touch).press(0, centre - QPoint(300, 0), window());
        QTest::touchEvent(window(), touch)
            .move(0, centre - QPoint(300, 0), window())
            .press(1, centre + QPoint(300, 0), window());
        QTest::touchEvent(window(), touch)
            .move(0, centre - QPoint(60, 0), window())
            .move(1, centre + QPoint(60, 0), window());
        QTest::touchEvent(window(), touch)
            .release(0, centre - QPoint(60, 0), window())
            .release(1, centre + QPoint(60, 0), window());
    }
    Arrangement arrangement() const { return project->currentArrangement(); }

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view(), 1200);
        if (QTest::currentTestFailed())
            return;
        touch = QTest::createTouchDevice();
    }

    void init()
    {
        log.clear();
        show(TouchScene::build(TouchScene::roundTrip(TouchScene::records()), &log));
    }

    void cleanup()
    {
        QTest::qWait(400); // let a camera animation end
        view()->setProject({});
        project.clear();
    }

    void rootViewFillsTheLabelCache()
    {
        const Arrangement root = project->get(1)->getFirstArrangement();
        QVERIFY(!root.labelVisible(10, 103)); // behind the wall
        QVERIFY(root.labelVisible(10, 100));
        QVERIFY(!root.labelVisible(11, 110));                                  // hidden model
        QVERIFY(project->get(2)->getFirstArrangement().labelVisible(10, 103)); // not the root
        QVERIFY(!arrangement().labelVisible(10, 103)); // the copy on screen carries the flags
    }

    void tapOnAControlClicksIt()
    {
        QSignalSpy touchSound(mnemo(), &MnemoUA::playTouch);
        QTest::mouseClick(window(), Qt::LeftButton, {}, toScreen(10, QVector3D(-700, 0, 100)));
        QCOMPARE(log, (QStringList{"click 100 1001", "released 100"}));
        QCOMPARE(touchSound.count(), 1);
        QCOMPARE(project->currentId(), 1);
    }

    void tapOnControlAndFloorAtOneDepthNavigates()
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, toScreen(10, QVector3D(500, 0, 0)));
        QVERIFY(log.isEmpty());
        waitSettled(3);
    }

    void controlsOffOnlyNavigate()
    {
        mnemo()->setCtrlsOpacity(0);
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          toScreen(10, QVector3D(450, 650, 0))); // control 103 alone
        QVERIFY(GlentTest::waitForFrames(window()));
        QCOMPARE(project->currentId(), 1);
        QTest::mouseClick(window(), Qt::LeftButton, {}, toScreen(10, QVector3D(-700, 0, 100))); // over area A
        QVERIFY(log.isEmpty());
        waitSettled(2);
        mnemo()->setCtrlsOpacity(1);
    }

    void dragWithinTheDeadZoneStillClicks()
    {
        // Until the shown scene has faded its interface back in, a touch only navigates.
        waitSettled(1);
        const QPoint p = toScreen(10, QVector3D(-700, 0, 100));
        const int dx = int(mnemo()->width() / 20) - 4; // inside 1/20 across, far along
        QTest::touchEvent(window(), touch).press(0, p, window());
        QTest::touchEvent(window(), touch).move(0, p + QPoint(dx, 300), window());
        // Let the far move reach the scene on its own (moves within a frame are merged): the
        // scene pans, and the way back must pan it back before the release clicks.
        QVERIFY(GlentTest::waitForFrames(window()));
        QTest::touchEvent(window(), touch).move(0, p + QPoint(3, 2), window());
        QTest::touchEvent(window(), touch).release(0, p + QPoint(3, 2), window());
        // Touch points reach the scene with the window's next frames.
        QTRY_COMPARE_WITH_TIMEOUT(log, (QStringList{"click 100 1001", "released 100"}), 10000);
    }

    void holdingIsALongPressAndNoClick()
    {
        const QPoint p = toScreen(10, QVector3D(450, 650, 0));
        const QPoint item = mnemo()->mapFromScene(p).toPoint();
        QTest::touchEvent(window(), touch).press(0, p, window());
        // The hold reports once, as a long press, and nothing comes before it (no click).
        QTRY_COMPARE_WITH_TIMEOUT(log.size(), 1, 10000);
        QCOMPARE(log.first(), QStringLiteral("long 103 1031 %1,%2").arg(item.x()).arg(item.y()));
        QTest::touchEvent(window(), touch).move(0, p + QPoint(150, 120), window());
        QTest::touchEvent(window(), touch).release(0, p + QPoint(150, 120), window());
        QCOMPARE(log.size(), 3);
        QVERIFY(log[1].startsWith("moved 103"));
        QCOMPARE(log[2], QStringLiteral("released 103"));
        QCOMPARE(project->currentId(), 1);
    }

    void threeFingersSwitchInputOffUntilLifted()
    {
        const QPoint a = toScreen(10, QVector3D(-700, 0, 100));
        QTest::touchEvent(window(), touch).press(0, a, window());
        QTest::touchEvent(window(), touch)
            .move(0, a, window())
            .press(1, a + QPoint(200, 0), window())
            .press(2, a + QPoint(400, 0), window());
        QCOMPARE(mnemo()->touchState(), 3);
        const Arrangement before = arrangement();
        QTest::touchEvent(window(), touch)
            .move(0, a + QPoint(0, 300), window())
            .move(1, a + QPoint(200, 300), window())
            .move(2, a + QPoint(400, 300), window());
        QTest::touchEvent(window(), touch)
            .release(0, a + QPoint(0, 300), window())
            .release(1, a + QPoint(200, 300), window())
            .release(2, a + QPoint(400, 300), window());
        QCOMPARE(arrangement().aspect, before.aspect);
        QTest::qWait(900);
        QVERIFY(log.isEmpty());
        // All lifted: the next tap works again.
        QTest::touchEvent(window(), touch).press(0, a, window());
        QTest::touchEvent(window(), touch).release(0, a, window());
        QCOMPARE(log, (QStringList{"click 100 1001", "released 100"}));
    }

    void panSpringsBackToTheStoredView()
    {
        const Aspect stored = arrangement().aspect;
        const QPoint c = mnemo()->mapToScene(QPointF(mnemo()->width() / 2, mnemo()->height() / 2)).toPoint();
        QTest::touchEvent(window(), touch).press(0, c, window());
        QTest::touchEvent(window(), touch)
            .move(0, c + QPoint(0, 250), window()); // toward area C: not lateral
        QTRY_VERIFY(mnemo()->navigator().panned()); // touch moves are delivered with the next frame
        QVERIFY(arrangement().aspect.eye != stored.eye);
        QElapsedTimer clock;
        clock.start();
        QTest::touchEvent(window(), touch).release(0, c + QPoint(0, 250), window());
        QTRY_VERIFY_WITH_TIMEOUT((arrangement().aspect.eye - stored.eye).length() < 1e-3f, 1500);
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(log.isEmpty());
        QCOMPARE(project->currentId(), 1);
    }

    void swipeAndPinch()
    {
        const QPoint c = mnemo()->mapToScene(QPointF(mnemo()->width() / 2, mnemo()->height() / 2)).toPoint();
        QTest::touchEvent(window(), touch).press(0, c, window());
        QTest::touchEvent(window(), touch).move(0, c - QPoint(300, 0), window()); // pulls area B in
        QTest::touchEvent(window(), touch).release(0, c - QPoint(300, 0), window());
        waitSettled(3);
        pinchClose(c);
        waitSettled(1);
        // A spread over area A enters it.
        const QPoint a = toScreen(10, QVector3D(-450, 300, 0));
        QTest::touchEvent(window(), touch).press(0, a - QPoint(40, 0), window());
        QTest::touchEvent(window(), touch)
            .move(0, a - QPoint(40, 0), window())
            .press(1, a + QPoint(40, 0), window());
        QTRY_COMPARE(mnemo()->touchState(), 2);
        QTest::touchEvent(window(), touch)
            .move(0, a - QPoint(200, 0), window())
            .move(1, a + QPoint(200, 0), window());
        QTRY_COMPARE(mnemo()->touchState(), 3);
        QTest::touchEvent(window(), touch)
            .release(0, a - QPoint(200, 0), window())
            .release(1, a + QPoint(200, 0), window());
        waitSettled(2);
    }

    void walkThroughTheFirstDemoBuilding()
    {
        QFile file(QStringLiteral(":/Embedded/Project1"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const P::ProjectArchive::Result r = P::ProjectArchive::extract(file.readAll());
        QCOMPARE(int(r.status), int(P::ProjectArchive::Status::Extracted));
        P::Loader loader(r.bytes);
        P::Data data;
        data.load(loader);
        view()->setProject({});
        log.clear();
        // The demo controls' room-wide surfaces lie just above the floor areas (nearer along the
        // ray), so with them pickable a tap on a floor picks the control. Here the controls stay
        // unpickable: the walk is about the floor areas.
        show(TouchScene::build(data, &log, false));

        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("../walkthrough");
        QDir().mkpath(dir);
        QSet<int> reached;
        const QPoint centre =
            mnemo()->mapToScene(QPointF(mnemo()->width() / 2, mnemo()->height() / 2)).toPoint();
        // Depth first: every child location is entered by a tap on its floor area and left by a pinch.
        std::function<void(int)> visit = [&](int here) {
            reached.insert(here);
            QVERIFY(window()->grabWindow().save(
                QDir(dir).filePath(QStringLiteral("Project1-location-%1.png").arg(here))));
            const QSharedPointer<ILocation> loc = project->get(here);
            for (const QSharedPointer<ILocation> &child : project->locations()) {
                const QVariantList path = child->subLocations();
                if (path.size() < 2 || path.at(path.size() - 2).toInt() != here ||
                    reached.contains(child->GetId()))
                    continue;
                // A point of the child's floor area that a tap there picks: triangle centres first,
                // then points nearer each corner.
                QPoint tap(-1, -1);
                QStringList seen;
                for (const QVector3D w : {QVector3D(1, 1, 1) / 3, QVector3D(0.6f, 0.2f, 0.2f),
                                          QVector3D(0.2f, 0.6f, 0.2f), QVector3D(0.2f, 0.2f, 0.6f)}) {
                    for (auto mi = loc->models().constBegin(); mi != loc->models().constEnd() && tap.x() < 0;
                         ++mi) {
                        const Surface s = mi.value()->geometry()->navSurfaces.value(unsigned(child->GetId()));
                        for (int i = 0; i + 2 < int(s.count) && tap.x() < 0; i += 3) {
                            const Vertex &a = s.vertices[int(s.indices[i])],
                                         &b = s.vertices[int(s.indices[i + 1])],
                                         &c = s.vertices[int(s.indices[i + 2])];
                            const QVector3D pt = w.x() * QVector3D(a.x, a.y, a.z) +
                                                 w.y() * QVector3D(b.x, b.y, b.z) +
                                                 w.z() * QVector3D(c.x, c.y, c.z);
                            const QPoint p = toScreen(mi.key(), pt);
                            const QPointF item = mnemo()->mapFromScene(p);
                            if (item.x() < 0 || item.y() < 0 || item.x() >= mnemo()->width() ||
                                item.y() >= mnemo()->height()) {
                                seen << "off screen";
                                continue;
                            }
                            const Selection sel =
                                mnemo()->FindSelected(float(item.x()), float(mnemo()->height() - item.y()));
                            seen << QStringLiteral("%1/%2").arg(sel.control).arg(sel.target);
                            if (sel.target == child->GetId())
                                tap = p;
                        }
                    }
                }
                QVERIFY2(tap.x() >= 0,
                         qPrintable(QStringLiteral("no floor area of location %1 to tap in %2: %3")
                                        .arg(child->GetId())
                                        .arg(here)
                                        .arg(seen.join(' '))));
                QTest::mouseClick(window(), Qt::LeftButton, {}, tap);
                waitSettled(child->GetId());
                visit(child->GetId());
                if (QTest::currentTestFailed())
                    return;
                pinchClose(centre);
                waitSettled(here);
            }
        };
        visit(project->rootId());
        QCOMPARE(reached.size(), project->locations().size());
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestNavigationWindow)

#include "tst_navigation_window.moc"
