/*
 * Tests ScenePicker, the navigation controller host->nav, LabelVisibility and the vector helpers
 * of Utilities against the small building of TouchScene. init gives every test a fresh Host whose
 * project is built from the TouchScene records after a write and read round trip, with location 1
 * shown and the log and call list emptied, so that each test sees only what its own gestures
 * cause. Gestures are fed in as pressed, clicked, longpressed, moved, released and navigateAt
 * calls. Their effects are read from log, which the project was built with, from host->calls, and
 * from the project's current location and arrangement. Location changes are awaited with QTRY or a
 * short wait.
 */
#include "Engine/Input/LabelVisibility.h"
#include "Engine/Input/ScenePicker.h"
#include "Engine/Input/Utilities.h"
#include "TouchScene.h"

#include <QtTest>
#include <memory>

using namespace Vrel::Glent::Engine;
namespace U = Vrel::Core::Utilities;
using TouchScene::Host;

Q_DECLARE_METATYPE(Selection)

// Picking, navigation triangles, gestures and label occlusion of the gesture logic, on the small
// building of TouchScene (written with the project writer and read back).
class TestNavigation : public QObject
{
    Q_OBJECT

    QStringList log;
    std::unique_ptr<Host> host;

    QSharedPointer<VrelProject> project() const { return host->m_project; }
    // Item point of a point of model 10 (the floor plan) in the arrangement on screen.
    QPoint at(float x, float y, float z, int model = 10) const
    {
        return host->toScreen(model, QVector3D(x, y, z));
    }
    Arrangement arrangement() const { return project()->currentArrangement(); }

private slots:
    void init()
    {
        log.clear();
        host = std::make_unique<Host>();
        // The project is written and read back before use, so the tests also cover what survives
        // that round trip.
        host->setProject(TouchScene::build(TouchScene::roundTrip(TouchScene::records()), &log));
        project()->setRoot(); // the first location is shown at once
        QCOMPARE(int(project()->current()), 1);
        // Showing the root already records calls and log lines; clearing them lets each test
        // compare exact lists.
        log.clear();
        host->calls.clear();
    }
    void cleanup() { host.reset(); }

    // --- geometry helpers ---

    void lineCrossPlane_data()
    {
        QTest::addColumn<QVector3D>("p0");
        QTest::addColumn<QVector3D>("p1");
        QTest::addColumn<QVector3D>("c"); // third corner; the others are (0,0,0) and (10,0,0)
        QTest::addColumn<bool>("hit");
        QTest::addColumn<float>("t");
        const QVector3D c(0, 10, 0);
        // t is the fraction of the way from p0 to p1: going from z 5 to -5, the plane z = 0 is
        // halfway.
        QTest::newRow("through the middle") << QVector3D(2, 2, 5) << QVector3D(2, 2, -5) << c << true << 0.5f;
        QTest::newRow("on an edge counts") << QVector3D(5, 0, 4) << QVector3D(5, 0, -4) << c << true << 0.5f;
        QTest::newRow("on a corner counts")
            << QVector3D(0, 0, 1) << QVector3D(0, 0, -3) << c << true << 0.25f;
        QTest::newRow("beside the triangle")
            << QVector3D(8, 8, 5) << QVector3D(8, 8, -5) << c << false << 0.f;
        QTest::newRow("segment ends short") << QVector3D(2, 2, 5) << QVector3D(2, 2, 1) << c << false << 0.f;
        QTest::newRow("segment starts beyond")
            << QVector3D(2, 2, -1) << QVector3D(2, 2, -5) << c << false << 0.f;
        // An end lying on the plane counts, giving t = 1.
        QTest::newRow("ends on the plane") << QVector3D(2, 2, 5) << QVector3D(2, 2, 0) << c << true << 1.0f;
        QTest::newRow("parallel to the plane")
            << QVector3D(2, 2, 1) << QVector3D(3, 3, 1) << c << false << 0.f;
        // With the third corner on the line through the other two, the triangle has no plane, so
        // nothing is hit.
        QTest::newRow("degenerate triangle")
            << QVector3D(2, 0, 5) << QVector3D(2, 0, -5) << QVector3D(20, 0, 0) << false << 0.f;
    }
    void lineCrossPlane()
    {
        QFETCH(QVector3D, p0);
        QFETCH(QVector3D, p1);
        QFETCH(QVector3D, c);
        QFETCH(bool, hit);
        QFETCH(float, t);
        float got = -1;
        QCOMPARE(U::LineCrossPlane(p0, p1, QVector3D(0, 0, 0), QVector3D(10, 0, 0), c, got), hit);
        if (hit) {
            QCOMPARE(got, t);
            QVector3D crossing;
            QVERIFY(U::LineCrossPlane(p0, p1, QVector3D(0, 0, 0), QVector3D(10, 0, 0), c, crossing));
            // The overload returning a point must give the point at that same t.
            QCOMPARE(crossing, p0 + t * (p1 - p0));
        }
    }

    void unProjectUndoesTheProjection()
    {
        const QMatrix4x4 m = host->projection() * host->view();
        const QRect vp(0, 0, 800, 600);
        for (const QVector3D &p : {QVector3D(0, 0, 0), QVector3D(-700, 120, 110), QVector3D(900, 400, -50)}) {
            const QVector3D n = (m * QVector4D(p, 1)).toVector3DAffine();
            // Window coordinates built by hand for an 800 x 600 viewport: normalized x and y in
            // [-1, 1] scale to pixels, and depth maps to [0, 1].
            const QVector3D win(400 * (n.x() + 1), 300 * (n.y() + 1), (n.z() + 1) / 2);
            const QVector3D back = U::vglUnProject(win, m, vp);
            QVERIFY2((back - p).length() < 0.05f,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(back.x()).arg(back.y()).arg(back.z())));
        }
        // A zero matrix cannot be inverted; the expected result is the zero vector.
        QCOMPARE(U::vglUnProject(QVector3D(1, 1, 0),
                                 QMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), vp),
                 QVector3D());
    }

    void gestCross_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<QPointF>("c");
        QTest::addColumn<QPointF>("d");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<float>("t");
        const QPointF a(100, 100);
        // The ray starts at a and points away from b, with t in multiples of a - b: here 10 px to
        // the right per unit, so it reaches x = 130 at t = 3.
        QTest::newRow("away from b, vertical segment")
            << a << QPointF(90, 100) << QPointF(130, 0) << QPointF(130, 200) << true << 3.0f;
        QTest::newRow("toward b is behind")
            << a << QPointF(110, 100) << QPointF(130, 0) << QPointF(130, 200) << false << 0.f;
        // Direction (0, -10) reaches y = 40 after 60 px, so t = 6.
        QTest::newRow("horizontal segment")
            << a << QPointF(100, 110) << QPointF(50, 40) << QPointF(150, 40) << true << 6.0f;
        QTest::newRow("past the segment's end")
            << a << QPointF(90, 100) << QPointF(130, 110) << QPointF(130, 200) << false << 0.f;
        QTest::newRow("segment end counts")
            << a << QPointF(90, 100) << QPointF(130, 100) << QPointF(130, 200) << true << 3.0f;
        QTest::newRow("parallel") << a << QPointF(90, 100) << QPointF(0, 50) << QPointF(200, 50) << false
                                  << 0.f;
        // Direction (10, 10) meets the line x + y = 220 at t = 1.
        QTest::newRow("diagonal") << a << QPointF(90, 90) << QPointF(120, 100) << QPointF(100, 120) << true
                                  << 1.0f;
    }
    void gestCross()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(QPointF, c);
        QFETCH(QPointF, d);
        QFETCH(bool, hit);
        QFETCH(float, t);
        float got = -1;
        QCOMPARE(ScenePicker::gestCross(a, b, c, d, got), hit);
        if (hit)
            QCOMPARE(got, t);
    }

    void scalarHelpers()
    {
        QCOMPARE(U::lerp(2.0f, 6.0f, 0.25f), 3.0f);
        // lerp extrapolates beyond 1 too: 2 + 1.5 * 4 = 8.
        QCOMPARE(U::lerp(2.0, 6.0, 1.5), 8.0);
        QCOMPARE(U::lerp(QPointF(0, 10), QPointF(10, 20), 0.5), QPointF(5, 15));
        // period gives the power of ten at or below the value (7 -> 1, 250 -> 100, 0.5 -> 0.1),
        // and 1 for zero.
        QCOMPARE(U::period(7), 1.0f);
        QCOMPARE(U::period(250), 100.0f);
        QCOMPARE(U::period(0.5f), 0.1f);
        QCOMPARE(U::period(0), 1.0f);
        // numDigits gives fewer decimals for larger magnitudes, down to none at 5000, and uses the
        // magnitude of a negative value: -40 gives 2, like 25.3.
        QCOMPARE(U::numDigits(0.5f), 3);
        QCOMPARE(U::numDigits(5.25f), 3);
        QCOMPARE(U::numDigits(25.3f), 2);
        QCOMPARE(U::numDigits(150), 1);
        QCOMPARE(U::numDigits(5000), 0);
        QCOMPARE(U::numDigits(-40), 2);
    }

    // --- picking ---

    void findSelected_data()
    {
        QTest::addColumn<QVector3D>("point"); // on model 10 (or 11), as placed
        QTest::addColumn<int>("model");
        QTest::addColumn<float>("opacity");
        QTest::addColumn<QVector<int>>("expected"); // model, control, command, target
        QTest::newRow("control above navigation wins")
            << QVector3D(-700, 0, 100) << 10 << 1.f << QVector<int>{10, 100, 1001, -1};
        // At an equal distance the navigation surface wins over the control.
        QTest::newRow("tie goes to navigation")
            << QVector3D(500, 0, 0) << 10 << 1.f << QVector<int>{-1, -1, -1, 3};
        QTest::newRow("navigation above control wins")
            << QVector3D(800, 0, 0) << 10 << 1.f << QVector<int>{-1, -1, -1, 3};
        QTest::newRow("control alone")
            << QVector3D(450, 650, 0) << 10 << 1.f << QVector<int>{10, 103, 1031, -1};
        QTest::newRow("plain navigation") << QVector3D(0, 750, 0) << 10 << 1.f << QVector<int>{-1, -1, -1, 4};
        // With control opacity 0 controls are not picked, and the navigation surface below control
        // 100 is hit instead.
        QTest::newRow("controls off: navigation below")
            << QVector3D(-700, 0, 100) << 10 << 0.f << QVector<int>{-1, -1, -1, 2};
        QTest::newRow("controls off: control alone")
            << QVector3D(450, 650, 0) << 10 << 0.f << QVector<int>{-1, -1, -1, -1};
        // Model 11 is hidden, so its control is not picked and navigation target 2 is hit instead.
        QTest::newRow("hidden model is not picked")
            << QVector3D(-483, -389, 300) << 11 << 1.f << QVector<int>{-1, -1, -1, 2};
        QTest::newRow("empty floor") << QVector3D(0, 0, 0) << 10 << 1.f << QVector<int>{-1, -1, -1, -1};
    }
    void findSelected()
    {
        QFETCH(QVector3D, point);
        QFETCH(int, model);
        QFETCH(float, opacity);
        QFETCH(QVector<int>, expected);
        host->ctrlsOpacity = opacity;
        const QPoint p = at(point.x(), point.y(), point.z(), model);
        // FindSelected takes y counted from the bottom of the item, hence the flip with the item
        // height.
        const Selection s = ScenePicker::FindSelected(host->touchCamera(), p.x(), host->height - p.y());
        QCOMPARE((QVector<int>{s.model, s.control, s.command, s.target}), expected);
    }

    void surfaceSelectedTakesTheFirstTriangleInOrder()
    {
        // Two stacked triangles: the later one is nearer, the first in index order decides.
        Surface s(0, 6);
        s.vertices = {Vertex(0, 0, 0, 0, 0, 1), Vertex(10, 0, 0, 0, 0, 1), Vertex(0, 10, 0, 0, 0, 1),
                      Vertex(0, 0, 5, 0, 0, 1), Vertex(10, 0, 5, 0, 0, 1), Vertex(0, 10, 5, 0, 0, 1)};
        s.indices = {0, 1, 2, 3, 4, 5, 0, 1}; // the trailing pair is an outline, not a triangle
        float t = -1;
        // The first triangle, at z = 0, is hit halfway along the ray. The nearer one at z = 5 (t =
        // 0.25) comes later in index order and does not count.
        QVERIFY(ScenePicker::SurfaceSelected(s, QVector3D(1, 1, 10), QVector3D(1, 1, -10), t));
        QCOMPARE(t, 0.5f);
        s.indices = {0, 1, 9}; // out of range: skipped, not read
        s.count = 3;
        QVERIFY(!ScenePicker::SurfaceSelected(s, QVector3D(1, 1, 10), QVector3D(1, 1, -10), t));
    }

    void withoutAProjectNothingHappens()
    {
        Host bare;
        bare.nav.pressed(QPoint(400, 300));
        bare.nav.moved(QPoint(600, 500));
        bare.nav.clicked(QPoint(400, 300));
        bare.nav.longpressed(QPoint(400, 300));
        bare.nav.navigateAt(QPoint(400, 300));
        bare.nav.released(QPoint(600, 500));
        QVERIFY(!bare.nav.navGesture(QPointF(400, 300), QPointF(500, 300)));
        // Without a project only press and release leave a trace: the two lines calls.
        QCOMPARE(bare.calls, (QStringList{"lines 0", "lines 1"}));
        QCOMPARE(bare.nav.selection().control, -1);
        // A null project makes any label invisible.
        QVERIFY(!ScenePicker::isLabelVisible(nullptr, Arrangement(), 10, 103));
    }

    // --- navigation triangles ---

    void navigationTrianglesAreThoseOnScreen()
    {
        // The root was attached before its first arrangement was on screen; its triangles must
        // still be those of the view shown.
        const QVector<navSurf2D> list = host->nav.navSurfaces().value(10);
        // Model 10 carries three navigation surfaces in screen coordinates; the first leads
        // sideways to location 2, the third does not lead sideways.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].transition.target(), 2);
        QVERIFY(list[0].transition.lateral());
        QVERIFY(!list[2].transition.lateral());
        // triangles holds three points per triangle, 30 points here.
        QCOMPARE(list[1].triangles.size(), 30);
        const QPoint corner = at(200, -500, 0);
        // The first point must lie within a pixel of where at() projects (200, -500, 0).
        QVERIFY((list[1].triangles[0] - QPointF(corner)).manhattanLength() < 1.0);
        // The hidden model 11 has no navigation triangles.
        QVERIFY(host->nav.navSurfaces().value(11).isEmpty());

        project()->changeLocation(2);
        QTRY_COMPARE(int(project()->current()), 2);
        // After the change, the entries of the old root's models are gone, and model 20 of
        // location 2 has none.
        QVERIFY(!host->nav.navSurfaces().contains(10)); // detached with the root
        QVERIFY(host->nav.navSurfaces().value(20).isEmpty());
    }

    // --- gestures ---

    void tapOnAControlClicksItThenReleasesIt()
    {
        const QPoint p = at(-700, 0, 100);
        host->nav.pressed(p);
        host->nav.clicked(p + QPoint(7, -5)); // within 1/100 of the item (8 x 6)
        QCOMPARE(host->calls, (QStringList{"lines 0", "playTouch"}));
        QCOMPARE(log, QStringList{"click 100 1001"});
        // A click ends the press: the press position is reset and dragging stops before the
        // release.
        QCOMPARE(host->nav.pressPos(), QPoint(-1, -1));
        QVERIFY(!host->nav.dragging());
        host->nav.released(p);
        QCOMPARE(log, (QStringList{"click 100 1001", "released 100"}));
        // Release logs the control and clears the selection.
        QCOMPARE(host->nav.selection().control, -1);
        QCOMPARE(host->nav.selection().command, 0);
        QCOMPARE(host->nav.lastPos(), QPoint(-1, -1));
    }

    void tapFurtherThanAHundredthIsNoClick()
    {
        const QPoint p = at(-700, 0, 100);
        host->nav.pressed(p);
        // 9 px exceeds the 8 px allowed across the 800 px wide item, so no click reaches the
        // control, yet the press is still ended.
        host->nav.clicked(p + QPoint(9, 0));
        host->nav.released(p + QPoint(9, 0));
        QVERIFY(log.isEmpty());
        QCOMPARE(host->nav.pressPos(), QPoint(-1, -1));
        QVERIFY(!host->calls.contains("playTouch"));
    }

    void tapOnTheFloorEntersTheRoom()
    {
        const QPoint p = at(600, 300, 0); // area B, beside control 101
        host->nav.pressed(p);
        host->nav.clicked(p);
        host->nav.released(p);
        QVERIFY(log.isEmpty());
        QVERIFY(!host->calls.contains("playTouch"));
        // A tap on the floor of area B goes to location 3, whose arrangement is then checked by
        // its eye.
        QTRY_COMPARE(int(project()->current()), 3);
        QCOMPARE(arrangement().aspect.eye, QVector3D(0, -900, 900));
    }

    void tapOnEmptySpaceKeepsThePress()
    {
        const QPoint p = at(0, 0, 0);
        host->nav.pressed(p);
        host->nav.clicked(p);
        // A click on nothing keeps the press and leaves dragging on, so a drag can still follow.
        QCOMPARE(host->nav.pressPos(), p);
        QVERIFY(host->nav.dragging());
        host->nav.released(p);
        QCOMPARE(host->calls, (QStringList{"lines 0", "lines 1"}));
        QCOMPARE(int(project()->current()), 1);
    }

    void longPressDrivesTheControlUntilRelease()
    {
        const Arrangement before = arrangement();
        const QPoint p = at(450, 650, 0);
        host->nav.pressed(p);
        host->nav.longpressed(p);
        host->nav.moved(p + QPoint(200, 150));
        host->nav.moved(p + QPoint(220, 160));
        host->nav.released(p + QPoint(220, 160));
        // A long press hands the control every later move, with positions, until release; the
        // camera does not move.
        QCOMPARE(log, (QStringList{QStringLiteral("long 103 1031 %1,%2").arg(p.x()).arg(p.y()),
                                   QStringLiteral("moved 103 %1,%2").arg(p.x() + 200).arg(p.y() + 150),
                                   QStringLiteral("moved 103 %1,%2").arg(p.x() + 220).arg(p.y() + 160),
                                   "released 103"}));
        QCOMPARE(arrangement().aspect, before.aspect);
        QCOMPARE(int(project()->current()), 1);
    }

    void longPressOnEmptySpaceNeitherPansNorMoves()
    {
        const Arrangement before = arrangement();
        const QPoint p = at(0, 0, 0);
        host->nav.pressed(p);
        host->nav.longpressed(p);
        host->nav.moved(p + QPoint(0, 200));
        host->nav.moved(p + QPoint(300, 0)); // would be a swipe toward area B
        host->nav.released(p + QPoint(300, 0));
        QVERIFY(log.isEmpty());
        QCOMPARE(arrangement().aspect, before.aspect);
        // No matrix call means the camera was never moved.
        QVERIFY(!host->calls.contains("matrix"));
        // The wait gives any delayed location change time to show before the check.
        QTest::qWait(50);
        QCOMPARE(int(project()->current()), 1);
    }

    void dragInsideTheDeadZoneDoesNothing()
    {
        const Arrangement before = arrangement();
        host->nav.pressed(QPoint(400, 300));
        host->nav.moved(QPoint(440, 330)); // 1/20 of 800 x 600, inclusive
        host->nav.moved(QPoint(360, 270));
        // Both moves of exactly 40 x 30 stay inside the dead zone: no pan, but the press is still
        // a drag.
        QCOMPARE(arrangement().aspect, before.aspect);
        QVERIFY(!host->nav.panned());
        QVERIFY(host->nav.dragging());
    }

    void panFollowsElasticallyAndSpringsBack()
    {
        const Aspect stored = arrangement().aspect;
        // The scene point under the centre before panning, used later to check that it follows the
        // finger.
        const QVector3D grabbed = ScenePicker::referencePoint(host->touchCamera(), 400, 300);
        host->nav.pressed(QPoint(400, 300));
        host->nav.moved(QPoint(400, 400)); // a swipe toward area C, which is not lateral: a pan
        QVERIFY(host->nav.panned());
        QCOMPARE(int(project()->current()), 1);
        const Aspect panned = arrangement().aspect;
        QVERIFY(panned.eye != stored.eye);
        // The pan moves eye and centre together in the floor plane, so height and view direction
        // stay.
        QCOMPARE(panned.eye.z(), stored.eye.z());
        QVERIFY(((panned.center - panned.eye) - (stored.center - stored.eye)).length() < 1e-4f);
        // 100 px compressed to 100^0.7 = 25 px: the grabbed point is now under (400, 325).
        const QVector3D now = ScenePicker::referencePoint(host->touchCamera(), 400, 325);
        QVERIFY2(qAbs(now.x() - grabbed.x()) < 0.5f && qAbs(now.y() - grabbed.y()) < 0.5f,
                 qPrintable(QStringLiteral("%1 %2 vs %3 %4")
                                .arg(now.x())
                                .arg(now.y())
                                .arg(grabbed.x())
                                .arg(grabbed.y())));
        QVERIFY(host->calls.contains("matrix"));

        // The elastic pan still grows with the drag: 200 px move the eye further than 100 px.
        host->nav.moved(QPoint(400, 500));
        const float further = (arrangement().aspect.eye - stored.eye).length();
        QVERIFY(further > (panned.eye - stored.eye).length());

        QElapsedTimer clock;
        clock.start();
        host->nav.released(QPoint(400, 500));
        QVERIFY(!host->nav.panned());
        // On release the camera springs back to the stored eye within a second, taking at least
        // 150 ms rather than jumping.
        QTRY_VERIFY_WITH_TIMEOUT((arrangement().aspect.eye - stored.eye).length() < 1e-3f, 1000);
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(host->calls.endsWith("lines 1")); // the camera animation shows the lines again
        QVERIFY((arrangement().aspect.center - stored.center).length() < 1e-3f);
    }

    void swipeEntersTheLateralNeighbour_data()
    {
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("location");
        // The finger pulls the scene: the area on the other side of the centre comes in.
        QTest::newRow("finger to the right: area A") << QPoint(150, 0) << 2;
        QTest::newRow("finger to the left: area B") << QPoint(-150, 10) << 3;
        QTest::newRow("finger down: area C is not lateral") << QPoint(0, 150) << 1;
    }
    void swipeEntersTheLateralNeighbour()
    {
        QFETCH(QPoint, drag);
        QFETCH(int, location);
        const QPoint p(500, 250);
        host->nav.pressed(p);
        host->nav.moved(p + drag);
        // Location 1 means there is no lateral neighbour that way: the drag pans, nothing is
        // chosen, and the location stays after release.
        if (location == 1) {
            QVERIFY(host->nav.panned());
            QVERIFY(host->nav.chosen() == nullptr);
            host->nav.released(p + drag);
            QTest::qWait(300);
            QCOMPARE(int(project()->current()), 1);
            return;
        }
        QVERIFY(!host->nav.panned());
        QVERIFY(!host->nav.dragging());
        // A swipe toward a lateral neighbour chooses its transition and ends the drag at once.
        QVERIFY(host->nav.chosen() != nullptr);
        host->nav.moved(p + drag * 2); // no longer dragging: nothing more
        host->nav.released(p + drag * 2);
        QTRY_COMPARE(int(project()->current()), location);
    }

    void spreadEntersTheLocationUnderTheFingers()
    {
        // navigateAt on the floor of area A plays the touch and enters location 2.
        host->nav.navigateAt(at(-500, 300, 0));
        QCOMPARE(host->calls, QStringList{"playTouch"});
        QTRY_COMPARE(int(project()->current()), 2);
    }

    void spreadOverAControlLeavesItAlone()
    {
        // Control 100 lies over area A, nearer: no navigation, and the control is not held, so the
        // next drag pans instead of moving it.
        host->nav.navigateAt(at(-700, 0, 100));
        QVERIFY(!host->calls.contains("playTouch"));
        QCOMPARE(host->nav.selection().control, -1);
        // A 120 px drag down afterwards pans: no control callback is logged and the location
        // stays.
        host->nav.pressed(QPoint(400, 300));
        host->nav.moved(QPoint(400, 420));
        host->nav.released(QPoint(400, 420));
        QVERIFY(log.isEmpty());
        QTest::qWait(300);
        QCOMPARE(int(project()->current()), 1);
    }

    void controlsOffStillNavigate()
    {
        // With controls at opacity 0, a tap on control 100 reaches the navigation surface of area
        // A below it, as in the findSelected row.
        host->ctrlsOpacity = 0;
        const QPoint p = at(-700, 0, 100);
        host->nav.pressed(p);
        host->nav.clicked(p);
        host->nav.released(p);
        QVERIFY(log.isEmpty());
        QTRY_COMPARE(int(project()->current()), 2);
    }

    // --- labels ---

    void labelBehindAWallIsHidden()
    {
        const Arrangement root = project()->get(1)->getFirstArrangement();
        // From the root view a wall hides label 103 of model 10 but not label 100.
        QVERIFY(!ScenePicker::isLabelVisible(project().data(), root, 10, 103));
        QVERIFY(ScenePicker::isLabelVisible(project().data(), root, 10, 100));
        // Seen from straight above, the wall no longer hides it.
        Arrangement above = root;
        // Eye at height 3000 straight above (0, 700, 0).
        above.aspect = Aspect(QVector3D(0, 700, 3000), QVector3D(0, 700, 0));
        QVERIFY(ScenePicker::isLabelVisible(project().data(), above, 10, 103));
    }

    void labelCacheOfTheRootLocation()
    {
        // rebuild stores label flags, per model and control, in the arrangements of the project.
        LabelVisibility::rebuild(*project());
        const Arrangement root = project()->get(1)->getFirstArrangement();
        // The root's flags match the occlusion checks above: 100 seen, 103 hidden.
        QCOMPARE(root.models[10].labels, (QMap<int, bool>{{100, true}, {103, false}}));
        QCOMPARE(root.models[11].labels, (QMap<int, bool>{{110, false}})); // hidden model
        const Arrangement room = project()->get(2)->getFirstArrangement();
        QCOMPARE(room.models[10].labels,
                 (QMap<int, bool>{{100, true}, {103, true}})); // only the root is tested
        QVERIFY(!room.models.contains(11));                    // not placed there: stays unplaced
        QVERIFY(room.models[20].labels.isEmpty());
        // A model not placed in the arrangement gives no visible label.
        QVERIFY(!room.labelVisible(11, 110));
        // The arrangement shown next carries the flags.
        project()->changeLocation(2);
        QTRY_COMPARE(int(project()->current()), 2);
        // Returning to location 1 shows its arrangement again, which must carry the flags that
        // rebuild stored.
        project()->changeLocation(1);
        QTRY_COMPARE(int(project()->current()), 1);
        QVERIFY(!arrangement().labelVisible(10, 103));
        QVERIFY(arrangement().labelVisible(10, 100));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
