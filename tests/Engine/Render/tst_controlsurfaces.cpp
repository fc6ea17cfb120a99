// What a shown room draws over its floor, in the real application window under Xvfb with real GL:
// the room's own floor area in the skin's navigation colour, and the surfaces of its controls only
// as their controls paint them (a control that has not painted, or a surface no control holds,
// leaves the floor visible; an invalid fill draws only its outline).
#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Controls::IEngineeringControl3D;
using Vrel::Glent::Logic::Engineries::IEngineeringObject;
using Vrel::Glent::System::GlentApp;

namespace {

const QColor FLOOR(200, 100, 50);
const QColor NAV(0, 255, 0);
constexpr int FLOOR_MODEL = 10;
constexpr int STOREY = 1;
constexpr int ROOM = 100;
constexpr int NEXT_ROOM = 101;
constexpr unsigned ZONE_ID = 7;

// World points (model 10 at the origin) sampled in the pictures.
const QVector3D ZONE_SPOT(-100, 0, 6);
const QVector3D ROOM_SPOT(-100, 110, 3);
const QVector3D NEXT_ROOM_SPOT(100, 0, 3);

// A quad at height z from (x0, y0) to (x1, y1), facing up; returns its first index.
unsigned addQuad(ModelGeometry &g, float x0, float y0, float x1, float y1, float z)
{
    const unsigned b = unsigned(g.vertices.size());
    g.vertices << Vertex(x0, y0, z, 0, 0, 1) << Vertex(x1, y0, z, 0, 0, 1) << Vertex(x1, y1, z, 0, 0, 1)
               << Vertex(x0, y1, z, 0, 0, 1);
    const unsigned start = unsigned(g.indices.size());
    g.indices << b << b + 1 << b + 2 << b << b + 2 << b + 3;
    return start;
}

// A storey model: one floor, the floor areas of two rooms (navigation surfaces) just above it, and
// a control surface "zone" inside the first room.
QSharedPointer<ModelGeometry> storeyGeometry()
{
    auto g = QSharedPointer<ModelGeometry>::create();
    const unsigned floor = addQuad(*g, -200, -200, 200, 200, 0);
    const unsigned room = addQuad(*g, -200, -200, 0, 200, 3);
    const unsigned next = addQuad(*g, 0, -200, 200, 200, 3);
    const unsigned zone = addQuad(*g, -140, -40, -60, 40, 6);
    g->addConstruction(floor, 6, FLOOR.redF(), FLOOR.greenF(), FLOOR.blueF(), 1.0);
    g->addNavSurface(room, 6, ROOM);
    g->addNavSurface(next, 6, NEXT_ROOM);
    g->addControlSurface(zone, 6, ZONE_ID, QStringLiteral("zone"));
    g->extractSurfaces();
    g->controls[ZONE_ID].surfaces[QStringLiteral("zone")].buildContour();
    return g;
}

// Paints its surfaces with fixed colours, as a concrete control paints its state.
class PaintingControl : public IEngineeringControl3D
{
public:
    PaintingControl(IEngineeringObject *object, QColor fill, QColor contour)
        : IEngineeringControl3D(object), m_fill(std::move(fill)), m_contour(std::move(contour))
    {
    }

    void updateColors() override
    {
        if (m_control) {
            for (Surface &s : m_control->surfaces) {
                s.fillColor = m_fill;
                s.contourColor = m_contour;
            }
        }
        IEngineeringControl3D::updateColors();
    }

private:
    QColor m_fill;
    QColor m_contour;
};

// How the control of the zone is placed in the room.
enum class Placement {
    None,     // the registry found no object for the record: no control is placed
    Silent,   // a control that has not painted (its object never reported)
    Painting, // a control that paints the given colours
};

struct RoomScene
{
    QSharedPointer<VrelProject> project;
    QSharedPointer<ModelGeometry> geometry;
    QSharedPointer<IEngineeringObject> object;
    QSharedPointer<IEngineeringControl3D> control;
};

// The storey (location 1) leads to two rooms through model 10; the first room shows model 10
// with the zone's control placed as asked. The room is not current yet.
RoomScene makeRoomScene(Placement placement, const QColor &fill = QColor(), const QColor &contour = QColor())
{
    RoomScene s;
    s.project = QSharedPointer<VrelProject>::create();
    s.geometry = storeyGeometry();
    s.project->addGeometry(FLOOR_MODEL, s.geometry);

    Arrangement arr;
    arr.setAspect(0, -500, 500, 0, 0, 0);
    arr.addModelInfo(FLOOR_MODEL, 0, 0, 0, true);
    auto storey = QSharedPointer<ILocation>::create(QStringLiteral("Storey"), STOREY);
    auto room = QSharedPointer<ILocation>::create(QStringLiteral("Room"), ROOM);
    auto next = QSharedPointer<ILocation>::create(QStringLiteral("Next room"), NEXT_ROOM);
    for (const auto &loc : {storey, room, next}) {
        loc->addArrangement(arr);
        s.project->addLocation(loc);
    }
    auto storeyModel = QSharedPointer<IModel>::create(FLOOR_MODEL, s.geometry);
    storey->addModel(FLOOR_MODEL, storeyModel);
    storeyModel->AddNavigationSurface(room, false);
    storeyModel->AddNavigationSurface(next, false);

    auto roomModel = QSharedPointer<IModel>::create(FLOOR_MODEL, s.geometry);
    room->addModel(FLOOR_MODEL, roomModel);
    if (placement != Placement::None) {
        s.object = QSharedPointer<IEngineeringObject>::create(ZONE_ID, QStringLiteral("Zone"));
        if (placement == Placement::Silent)
            s.control = QSharedPointer<IEngineeringControl3D>::create(s.object.data());
        else
            s.control = QSharedPointer<PaintingControl>::create(s.object.data(), fill, contour);
        roomModel->addControl(s.control, true);
    }
    return s;
}

bool near(const QColor &a, const QColor &b, int tol)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol &&
           qAbs(a.blue() - b.blue()) <= tol;
}

QString describe(const QColor &got, const QColor &expected)
{
    return got.name() + QStringLiteral(" expected ") + expected.name();
}

} // namespace

class TestControlSurfaces : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Mnemo *mnemo() { return view()->mnemo(); }
    GlentWindow *window() { return view()->window(); }

    QImage grab() { return window()->grabWindow().convertToFormat(QImage::Format_RGB32); }

    // Window pixel of a world point of model 10, through the item's current matrices.
    QPoint pixel(const QVector3D &p)
    {
        const QVector3D n = (mnemo()->projectionMatrix() * mnemo()->viewMatrix()).map(p);
        const qreal w = mnemo()->width(), h = mnemo()->height();
        return mnemo()->mapToScene(QPointF(w * (n.x() + 1) / 2, h - h * (n.y() + 1) / 2)).toPoint();
    }
    QColor at(const QImage &img, const QVector3D &p) { return img.pixelColor(pixel(p)); }

    // Shows the scene's storey, then the room (the end state of the navigation into it).
    void enterRoom(RoomScene &s)
    {
        s.project->setCurrent(STOREY);
        mnemo()->setProject(s.project);
        QTRY_VERIFY(mnemo()->node());
        s.project->setCurrent(ROOM);
        QCOMPARE(s.project->navOpacity(), 1.0f);
    }

    // The picture of the room with nothing over the floor: no control, no floor area.
    QImage bareFloor()
    {
        RoomScene bare = makeRoomScene(Placement::None);
        enterRoom(bare);
        bare.project->setNavOpacity(0.0f);
        QImage img = grab();
        mnemo()->setProject({});
        return img;
    }

    QVariant m_oldNav;

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view());
        if (QTest::currentTestFailed())
            return;
        QObject *skin = skinSettings();
        QVERIFY(skin);
        m_oldNav = skin->property("navSurfaceColor");
        skin->setProperty("navSurfaceColor", NAV);
        mnemo()->updateSkin();
    }

    void cleanupTestCase()
    {
        skinSettings()->setProperty("navSurfaceColor", m_oldNav);
        mnemo()->updateSkin();
    }

    void cleanup() { mnemo()->setProject({}); }

    // The shown room's own floor area is drawn in the skin's navigation colour (the default skin's
    // is black), only that room's, and fades with the navigation opacity.
    void shownRoomFloorTakesTheNavigationColour()
    {
        const QImage bare = bareFloor();
        RoomScene s = makeRoomScene(Placement::None);
        enterRoom(s);
        QImage img = grab();
        const QColor room = at(img, ROOM_SPOT);
        QVERIFY2(room.green() > 150 && room.red() < 10 && room.blue() < 10, qPrintable(room.name()));
        QVERIFY2(near(at(img, NEXT_ROOM_SPOT), at(bare, NEXT_ROOM_SPOT), 3),
                 qPrintable(describe(at(img, NEXT_ROOM_SPOT), at(bare, NEXT_ROOM_SPOT))));

        s.project->setNavOpacity(0.0f);
        img = grab();
        QVERIFY2(near(at(img, ROOM_SPOT), at(bare, ROOM_SPOT), 3),
                 qPrintable(describe(at(img, ROOM_SPOT), at(bare, ROOM_SPOT))));
    }

    // A zone whose surfaces carry a stale opaque black fill (left by an earlier placement of the
    // shared model, or never cleared) shows the floor unless a control paints it.
    void unpaintedZoneShowsTheFloor_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("object missing, no control placed") << int(Placement::None);
        QTest::newRow("control whose object never reported") << int(Placement::Silent);
        QTest::newRow("control painting nothing") << int(Placement::Painting);
    }

    void unpaintedZoneShowsTheFloor()
    {
        QFETCH(int, placement);
        const QImage bare = bareFloor();
        RoomScene s = makeRoomScene(Placement(placement), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0));
        Control &zone = s.geometry->controls[ZONE_ID];
        zone.visible = true;
        zone.surfaces[QStringLiteral("zone")].fillColor = QColor(Qt::black);
        zone.surfaces[QStringLiteral("zone")].contourColor = QColor(Qt::black);
        s.geometry->activeControls = {ZONE_ID};
        enterRoom(s);
        s.project->setNavOpacity(0.0f);
        const QImage img = grab();
        QVERIFY2(near(at(img, ZONE_SPOT), at(bare, ZONE_SPOT), 3),
                 qPrintable(describe(at(img, ZONE_SPOT), at(bare, ZONE_SPOT))));
        QVERIFY2(at(img, ZONE_SPOT).value() > 60, qPrintable(at(img, ZONE_SPOT).name()));
    }

    // A painted zone shows its fill; an invalid fill draws no triangles but the visible outline
    // is still drawn (how an invalid object is marked).
    void paintedZone_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("contour");
        QTest::addColumn<bool>("filled");
        QTest::newRow("opaque fill") << QColor(255, 255, 255) << QColor(255, 255, 255) << true;
        QTest::newRow("invalid fill, white outline") << QColor() << QColor(255, 255, 255) << false;
        QTest::newRow("transparent fill, white outline")
            << QColor(255, 255, 255, 0) << QColor(255, 255, 255) << false;
    }

    void paintedZone()
    {
        QFETCH(QColor, fill);
        QFETCH(QColor, contour);
        QFETCH(bool, filled);
        const QImage bare = bareFloor();
        RoomScene s = makeRoomScene(Placement::Painting, fill, contour);
        enterRoom(s);
        s.project->setNavOpacity(0.0f);
        const QImage img = grab();
        const QColor centre = at(img, ZONE_SPOT);
        if (filled)
            QVERIFY2(centre.red() > 150 && centre.green() > 150 && centre.blue() > 150,
                     qPrintable(centre.name()));
        else
            QVERIFY2(near(centre, at(bare, ZONE_SPOT), 3), qPrintable(describe(centre, at(bare, ZONE_SPOT))));

        // The outline: along the row through the zone's centre, a near-white pixel next to its
        // left edge.
        const QPoint left = pixel(QVector3D(-140, 0, 6));
        bool outline = false;
        for (int dx = -4; dx <= 4 && !outline; ++dx) {
            const QColor c = img.pixelColor(left.x() + dx, left.y());
            outline = c.red() > 150 && c.green() > 150 && c.blue() > 150;
        }
        QVERIFY2(outline, qPrintable(img.pixelColor(left).name()));
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestControlSurfaces)

#include "tst_controlsurfaces.moc"
