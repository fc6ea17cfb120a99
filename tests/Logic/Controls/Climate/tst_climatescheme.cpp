// The climate family end to end: the whole application in server mode, glent-sim delivering a
// written one-room project over TCP and simulating its climate, real GL under Xvfb. The room's
// temperature zones are drawn in the ramp colour of the reported temperatures while the climate
// group is the exclusive side bar, vanish when a sensor reports invalid, and the room's commands
// reach the simulator and come back as its feedback.

#include "AppTestMain.h"
#include "SampleProject.h"
#include "SimPeer.h"
#include "StartupDemo.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Climate/TemperatureSensorControl.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "System/GlentApp.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent;
using Engine::Mnemo;
using Engine::QmlGlobal;
using Engine::VrelView;
using Logic::Controls::Climate::TemperatureSensorControl;
using Logic::Engineries::Climate::ClimateObject;
using Logic::Engineries::Climate::TemperatureSensorObject;
namespace P = Logic::Project;

namespace {

enum : qint32 { SensorA = 11, SensorB = 12, Regulator = 13, FanId = 14, Floor = 15, Room = 100, Home = 1 };
constexpr qint32 ProjectId = 4315;
constexpr qint32 ModelId = 10;
constexpr int Exclusive = 3;
constexpr int Collapsed = 1;

// World points of the two zones (model placed at the origin).
const QVector3D ZoneA(-150.f, 0.f, 10.f);
const QVector3D ZoneB(150.f, 0.f, 10.f);

void quad(P::Model &m, float x0, float y0, float x1, float y1, float z)
{
    const quint32 b = quint32(m.vertices.size());
    for (int i = 0; i < 4; ++i) {
        P::Model::Vertex v;
        v.x = (i == 1 || i == 2) ? x1 : x0;
        v.y = i < 2 ? y0 : y1;
        v.z = z;
        v.nz = 1.f;
        m.vertices.push_back(v);
    }
    for (quint32 k : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(b + k);
}

// One room: a grey floor and two temperature zones, one per sensor.
std::shared_ptr<P::Model> roomModel()
{
    auto m = std::make_shared<P::Model>();
    m->id = ModelId;
    quad(*m, -300.f, -200.f, 300.f, 200.f, 0.f);
    quad(*m, -250.f, -100.f, -50.f, 100.f, 10.f);
    quad(*m, 50.f, -100.f, 250.f, 100.f, 10.f);
    auto floor = std::make_shared<P::Model::Construction>();
    floor->start = 0;
    floor->count = 6;
    floor->red = floor->green = floor->blue = 0.4;
    m->constructions.push_back(floor);
    for (int zone = 0; zone < 2; ++zone) {
        auto s = std::make_shared<P::Model::Surface>();
        s->start = 6 + zone * 6;
        s->count = 6;
        s->controlId = zone == 0 ? SensorA : SensorB;
        s->role = "S";
        m->surfaces.push_back(s);
    }
    return m;
}

QByteArray roomArchive()
{
    P::Data p;
    p.formatNumber = 7;
    p.formatVersion = "3.0";
    p.projectId = ProjectId;
    p.title = "Climate room";
    p.rootLocationId = Home;
    auto thermo = SampleProject::head<P::Thermoregulator>(Regulator, "Thermoregulator", "Split");
    thermo->thermostat = SampleProject::thermostat();
    p.engineries = {SampleProject::head<P::EngineryData>(SensorA, "TemperatureSensor", "Window"),
                    SampleProject::head<P::EngineryData>(SensorB, "TemperatureSensor", "Door"), thermo,
                    SampleProject::head<P::EngineryData>(FanId, "Fan", "Fan"),
                    SampleProject::head<P::EngineryData>(Floor, "HeatedFloor", "Floor")};
    auto climate = std::make_shared<P::ClimateGroup>();
    climate->id = Room;
    climate->kind = "Climate";
    climate->locationId = Home;
    climate->members = {SensorA, SensorB, Regulator, FanId, Floor};
    climate->hasTemperature = climate->hasThermoregulator = climate->hasFan = climate->hasHeatedFloor = true;
    climate->thermostat = SampleProject::thermostat();
    climate->thermostat.louvers.present = true;
    climate->thermostat.louvers.names = QStringList{"Auto", "Vertical"};
    p.groups = {climate};

    auto home = std::make_shared<P::Location>();
    home->id = Home;
    home->name = "Room";
    auto view = std::make_shared<P::Location::Arrangement>();
    view->eye = {0.0, -600.0, 700.0};
    view->target = {0.0, 0.0, 0.0};
    auto placedView = std::make_shared<P::Location::Arrangement::Model>();
    placedView->modelId = ModelId;
    placedView->visible = true;
    view->models.push_back(placedView);
    home->arrangements = {view};
    home->path = {Home};
    auto placed = std::make_shared<P::Location::Model>();
    placed->modelId = ModelId;
    for (qint32 id : {SensorA, SensorB, Regulator, FanId, Floor}) {
        auto control = std::make_shared<P::Location::Model::Contol>();
        control->objectId = id;
        control->flag = true;
        placed->controls.push_back(control);
    }
    home->models.push_back(placed);
    p.locations = {home};
    p.models = {roomModel()};
    return P::ProjectArchive::pack(P::ProjectWriter::write(p, p.formatNumber));
}

bool near(const QColor &a, const QColor &b, int tol)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol &&
           qAbs(a.blue() - b.blue()) <= tol;
}

// The zone colour as the scene draws an unlit surface: the ramp colour scaled by the light a surface
// facing up gets (the same factor for every zone).
bool onRamp(const QColor &got, const QColor &ramp)
{
    const int top = qMax(ramp.red(), qMax(ramp.green(), ramp.blue()));
    const double k = double(qMax(got.red(), qMax(got.green(), got.blue()))) / top;
    return k > 0.5 && qAbs(got.red() - k * ramp.red()) <= 6 && qAbs(got.green() - k * ramp.green()) <= 6 &&
           qAbs(got.blue() - k * ramp.blue()) <= 6;
}

} // namespace

class TestClimateScheme : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<System::GlentApp *>(qApp)->rootView(); }
    Mnemo *mnemo() { return view()->mnemo(); }
    QImage grab()
    {
        GlentTest::waitForFrames(view()->window(), 3);
        return view()->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    QPoint pixel(const QVector3D &p)
    {
        const QVector3D n = (mnemo()->projectionMatrix() * mnemo()->viewMatrix()).map(p);
        const qreal w = mnemo()->width(), h = mnemo()->height();
        return mnemo()->mapToScene(QPointF(w * (n.x() + 1) / 2, h - h * (n.y() + 1) / 2)).toPoint();
    }
    QColor at(const QImage &img, const QVector3D &p) { return img.pixelColor(pixel(p)); }

    Logic::Data::Locations *locations()
    {
        return qobject_cast<Logic::Data::Locations *>(view()->project().data());
    }

    QVector<TemperatureSensorControl *> zones()
    {
        QVector<TemperatureSensorControl *> out;
        const auto location = view()->project()->currentLocation();
        for (const auto &model : location->models())
            for (const auto &control : model->Controls())
                if (auto *zone = qobject_cast<TemperatureSensorControl *>(control.data()))
                    out.append(zone);
        return out;
    }
    TemperatureSensorControl *zone(qint32 id)
    {
        for (TemperatureSensorControl *z : zones())
            if (z->GetID() == id)
                return z;
        return nullptr;
    }
    // The climate side bar moving from one state to another, at its end.
    void climateBar(int from, int to)
    {
        for (TemperatureSensorControl *z : zones())
            z->progressState(from, to, 1.0f);
    }

    QTemporaryDir m_dir;
    SimPeer m_sim;
    ClimateObject *m_room = nullptr;

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view());
        if (QTest::currentTestFailed())
            return;
        if (!mnemo()->node())
            GLENT_NEEDS_GL("the scene item draws nothing here");
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath("room.vrp");
        QFile file(path);
        const QByteArray bytes = roomArchive();
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QVERIFY(m_sim.start({"--project", path, "--climate-tick", "0"}));
        QmlGlobal::instance()->setProjectServer(QStringLiteral("127.0.0.1"), m_sim.port(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() && view()->project()->projectId() == ProjectId, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 15000);
        // The "loaded" message goes first: its backdrop dims the scheme.
        if (QQuickItem *message = view()->msgDlg()) {
            QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 5000);
            QMetaObject::invokeMethod(message, "close");
            QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), 15000);
        }
        QVERIFY(locations() && locations()->engineries());
        for (const auto &group : locations()->engineries()->groupObjects())
            if (auto *room = qobject_cast<ClimateObject *>(group.data()))
                m_room = room;
        QVERIFY(m_room);
        QCOMPARE(zones().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(m_room->temperatureValid(), 15000);
    }

    void cleanupTestCase() { m_sim.stop(); }

    // Zones are coloured on the ramp only while the climate bar is exclusive; an invalid report
    // leaves its zone transparent and its label "-".
    void zonesFollowTheSensors()
    {
        climateBar(Exclusive, Collapsed);
        m_sim.send("set 11 0 int 28315"); // 10 °C
        m_sim.send("set 12 0 int 30315"); // 30 °C
        QTRY_COMPARE_WITH_TIMEOUT(zone(SensorA)->temperature(), QStringLiteral("+<b>10.0</b>°C"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(zone(SensorB)->temperature(), QStringLiteral("+<b>30.0</b>°C"), 15000);
        const QImage hidden = grab();
        QVERIFY2(!onRamp(at(hidden, ZoneA), QColor(0, 170, 255)), qPrintable(at(hidden, ZoneA).name()));

        climateBar(Collapsed, Exclusive);
        QImage shown = grab();
        QVERIFY2(onRamp(at(shown, ZoneA), QColor(0, 170, 255)), qPrintable(at(shown, ZoneA).name()));
        QVERIFY2(onRamp(at(shown, ZoneB), QColor(255, 170, 0)), qPrintable(at(shown, ZoneB).name()));

        m_sim.send("invalid 11 0");
        QTRY_COMPARE_WITH_TIMEOUT(zone(SensorA)->temperature(), QStringLiteral("-"), 15000);
        shown = grab();
        QVERIFY2(near(at(shown, ZoneA), at(hidden, ZoneA), 3), qPrintable(at(shown, ZoneA).name()));
        QVERIFY2(onRamp(at(shown, ZoneB), QColor(255, 170, 0)), qPrintable(at(shown, ZoneB).name()));

        m_sim.send("set 11 0 int 29315"); // back, at 20 °C: green
        QTRY_COMPARE_WITH_TIMEOUT(zone(SensorA)->temperature(), QStringLiteral("+<b>20.0</b>°C"), 15000);
        shown = grab();
        QVERIFY2(onRamp(at(shown, ZoneA), QColor(0, 255, 0)), qPrintable(at(shown, ZoneA).name()));
        climateBar(Exclusive, Collapsed);
        QVERIFY2(near(at(grab(), ZoneA), at(hidden, ZoneA), 3), "hidden again");
    }

    // The room's commands reach the simulator in their encodings; its answers bring the state back.
    void commandsRoundTrip()
    {
        m_room->setThermoTarget(21.5 + 273.15);
        QVERIFY(m_sim.waitForLine("COMMAND 100 5 29465"));
        QTRY_COMPARE_WITH_TIMEOUT(m_room->thermoTarget(), 294.65, 15000);
        m_room->setThermoTarget(60 + 273.15); // beyond the thermoregulator's 35 °C
        QVERIFY(m_sim.waitForLine("COMMAND 100 5 30815"));

        m_room->setThermoPreset(6);
        m_room->setThermoMode(3);
        m_room->setThermoFanSpeed(4);
        m_room->setThermoLouver(6);
        QVERIFY(m_sim.waitForLine("COMMAND 100 13 6"));
        QTRY_VERIFY_WITH_TIMEOUT(m_room->thermoPreset() == 6 && m_room->thermoMode() == 3 &&
                                     m_room->thermoFanSpeed() == 4 && m_room->thermoLouver() == 6,
                                 15000);
        m_room->switchThermoregulator();
        m_room->switchFan();
        m_room->switchHeatedFloor();
        QTRY_VERIFY_WITH_TIMEOUT(m_room->thermoregulatorOn() && m_room->fanOn() && m_room->heatedFloorOn(),
                                 15000);
        QVERIFY(m_sim.waitForLine("STATE 14 2 true"));
        QVERIFY(m_sim.waitForLine("STATE 15 2 true"));
    }
};

GLENT_APP_TEST_MAIN(System::GlentApp, TestClimateScheme)

#include "tst_climatescheme.moc"
