// The climate family end to end: the whole application in server mode, glent-sim delivering a
// written one-room project over TCP and simulating its climate, real GL under Xvfb. The room's
// temperature zones are drawn in the ramp colour of the reported temperatures while the climate
// group is the exclusive side bar, vanish when a sensor reports invalid, and the room's commands
// reach the simulator and come back as its feedback. The climate side bar is driven by taps in the
// real window: target, options and switches go out as the group's commands and the bar shows the
// simulator's answers; the temperature labels follow the sensors and ask for their charts.

#include "AppTestMain.h"
#include "SampleProject.h"
#include "SimPeer.h"
#include "StartupDemo.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Climate/TemperatureRamp.h"
#include "Logic/Controls/Climate/TemperatureSensorControl.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "System/GlentApp.h"

#include <QQuickItem>
#include <QSignalSpy>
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
constexpr int Expanded = 2;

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
        // The temperature label over the zone's middle.
        auto label = std::make_shared<P::Model::Label>();
        label->controlId = s->controlId;
        label->position = {zone == 0 ? -150.0 : 150.0, 0.0, 15.0};
        m->labels.push_back(label);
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
    // "Turbo" is no louver position the panel knows: the bar leaves it out.
    climate->thermostat.louvers.names = QStringList{"Auto", "Turbo", "Vertical"};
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

    // The climate side bar of the main screen and its named parts.
    Engine::EngineryGroup *bar()
    {
        return qobject_cast<Engine::EngineryGroup *>(view()->sideBar(QStringLiteral("ClimateSideBar")));
    }
    QQuickItem *part(const QString &name) { return bar() ? bar()->findChild<QQuickItem *>(name) : nullptr; }
    // A tap in the real window on the middle of an item.
    void tap(QQuickItem *item)
    {
        QVERIFY(item && item->isVisible());
        const QPoint p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, p);
    }
    void barTo(int state)
    {
        QTRY_VERIFY_WITH_TIMEOUT(bar() && bar()->isVisible(), 15000);
        // The manager drops requests while its animation runs: ask until the bar gets there.
        QTRY_VERIFY_WITH_TIMEOUT(
            (view()->groupManager()->changeState(bar(), state), bar()->nState() == state), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(view()->groupManager()->animation()->state() == QAbstractAnimation::Stopped,
                                 20000);
    }
    // The simulator printed `command` after its first `mark` lines.
    bool sentSince(int mark, const QString &command)
    {
        QDeadlineTimer deadline(15000);
        for (;;) {
            const QStringList &all = m_sim.lines();
            for (int i = mark; i < all.size(); ++i)
                if (all.at(i) == command || all.at(i).startsWith(command + QLatin1Char(' ')))
                    return true;
            if (deadline.hasExpired()) {
                qWarning().noquote() << "no" << command << "after line" << mark << "; got:" << all.mid(mark);
                return false;
            }
            QTest::qWait(10);
        }
    }
    Engine::LabelControl *labelOf(qint32 sensor)
    {
        for (Engine::LabelControl *label : view()->labelsContainer()->labels())
            if (label->obj() == zone(sensor))
                return label;
        return nullptr;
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

    // The bar made exclusive in the real window: the zones show and each gets its temperature label,
    // which follows the sensor ("-" after an invalid report) and asks for the sensor's chart once
    // per tap.
    void exclusiveBarShowsZonesAndLabels()
    {
        m_sim.send("set 11 0 int 29426"); // 21.11 °C
        m_sim.send("set 12 0 int 27265"); // -0.5 °C
        barTo(Expanded);
        barTo(Exclusive);
        QTRY_VERIFY_WITH_TIMEOUT(labelOf(SensorA) && labelOf(SensorB), 15000);
        Engine::LabelControl *a = labelOf(SensorA);
        QCOMPARE(a->objectName(), QStringLiteral("TmpLabel"));
        QTRY_COMPARE_WITH_TIMEOUT(a->property("text").toString(), QStringLiteral("+<b>21.1</b>°C"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(labelOf(SensorB)->property("text").toString(),
                                  QStringLiteral("<b>-0.5</b>°C"), 15000);
        QVERIFY(onRamp(at(grab(), ZoneA), Logic::Controls::Climate::TemperatureRamp::color(21.11)));

        m_sim.send("invalid 11 0");
        QTRY_COMPARE_WITH_TIMEOUT(a->property("text").toString(), QStringLiteral("-"), 15000);
        QVERIFY(a->isVisible());
        m_sim.send("set 11 0 int 29315");
        QTRY_COMPARE_WITH_TIMEOUT(a->property("text").toString(), QStringLiteral("+<b>20.0</b>°C"), 15000);

        QSignalSpy graphs(view(), &VrelView::graphRequested);
        GlentTest::waitForFrames(view()->window(), 2);
        const QPoint balloon = a->mapToScene(QPointF(a->width() / 2, (a->height() - 20) / 2)).toPoint();
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, balloon);
        QTRY_COMPARE_WITH_TIMEOUT(graphs.count(), 1, 15000);
        QCOMPARE(graphs.at(0).at(0).value<QObject *>(), static_cast<QObject *>(zone(SensorA)->object()));

        tap(part("climateGraph"));
        QTRY_COMPARE_WITH_TIMEOUT(graphs.count(), 2, 15000);
        QCOMPARE(graphs.at(1).at(0).value<QObject *>(), static_cast<QObject *>(m_room));
    }

    // The target set from the bar (- and + in steps, the slider at its ends) reaches the simulator as
    // the group's command, clamped to the thermoregulator's range, and the answer shows in the bar.
    void targetFromTheBar()
    {
        barTo(Exclusive);
        QCOMPARE(bar()->property("tmpMin").toDouble(), 5.0);
        QCOMPARE(bar()->property("tmpMax").toDouble(), 35.0);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->property("thermoTargetConsistency").toBool(), 15000);
        const double before = bar()->property("thermoTarget").toDouble();
        int mark = m_sim.lines().size();
        tap(part("climateMinus"));
        QVERIFY(
            sentSince(mark, QStringLiteral("COMMAND 100 5 %1").arg(qRound((before - 0.5 + 273.15) * 100))));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->property("thermoTarget").toDouble(), before - 0.5, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(part("climateTarget")->property("text").toString(),
                                  QString::number(before - 0.5, 'f', 1) + QStringLiteral("°"), 15000);
        QCOMPARE(m_room->thermoTarget(), before - 0.5 + 273.15);

        // The slider's ends give the range's ends.
        QQuickItem *slider = part("climateSlider");
        QVERIFY(slider);
        const QPointF left = slider->mapToScene(QPointF(1, slider->height() / 2));
        const QPointF right = slider->mapToScene(QPointF(slider->width() - 1, slider->height() / 2));
        mark = m_sim.lines().size();
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, left.toPoint());
        QVERIFY(sentSince(mark, "COMMAND 100 5 27815"));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->property("thermoTarget").toDouble(), 5.0, 15000);
        mark = m_sim.lines().size();
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, right.toPoint());
        QVERIFY(sentSince(mark, "COMMAND 100 5 30815"));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->property("thermoTarget").toDouble(), 35.0, 15000);
        // + at the top of the range asks for the top again, never beyond it.
        mark = m_sim.lines().size();
        tap(part("climatePlus"));
        QVERIFY(sentSince(mark, "COMMAND 100 5 30815"));
        QVERIFY(!bar()->property("ignoreSwap").toBool());
    }

    // Each option picture the project lists is in the bar; a tap sends its value on the setting's
    // channel, and the simulator's answer frames it as the current one.
    void optionRoundTrips_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("current");
        QTest::newRow("preset Manual") << "climatePresets"
                                       << "PresetManual" << 7 << 0 << "currentPreset";
        QTest::newRow("preset Comfort") << "climatePresets"
                                        << "PresetComfort" << 7 << 6 << "currentPreset";
        QTest::newRow("mode Cooling") << "climateModes"
                                      << "ModeCooling" << 9 << 2 << "currentMode";
        QTest::newRow("fan High") << "climateFans"
                                  << "FanSpeedModeHi" << 11 << 2 << "currentFan";
        QTest::newRow("fan Low") << "climateFans"
                                 << "FanSpeedModeLow" << 11 << 4 << "currentFan";
        QTest::newRow("louver Auto") << "climateLouvers"
                                     << "LouverModeAuto" << 13 << 1 << "currentLouver";
        QTest::newRow("louver Vertical") << "climateLouvers"
                                         << "LouverModeVertical" << 13 << 6 << "currentLouver";
    }
    void optionRoundTrips()
    {
        QFETCH(QString, row);
        QFETCH(QString, icon);
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(QString, current);
        barTo(Exclusive);
        QQuickItem *options = part(row);
        QVERIFY(options && options->isVisible());
        // Repeater delegates are child items of the row, not its object children.
        QQuickItem *option = nullptr;
        for (QQuickItem *item : options->childItems())
            if (item->objectName() == QStringLiteral("option_") + icon)
                option = item;
        QVERIFY2(option, qPrintable(icon));
        const int mark = m_sim.lines().size();
        tap(option);
        QVERIFY(sentSince(mark, QStringLiteral("COMMAND 100 %1 %2").arg(channel).arg(value)));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->property(qPrintable(current)).toInt(), value, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(option->property("isCurrent").toBool(), 15000);
    }

    // The project lists louvers "Auto", "Turbo" and "Vertical": the bar has the two it knows.
    void optionTablesFollowTheProject()
    {
        barTo(Exclusive);
        QStringList louvers;
        for (QQuickItem *item : part("climateLouvers")->childItems())
            if (item->objectName().startsWith("option_"))
                louvers << item->objectName();
        QCOMPARE(louvers, (QStringList{"option_LouverModeAuto", "option_LouverModeVertical"}));
    }

    // The switches go to the simulator and come back; the pictures follow the state.
    void switchesFromTheBar()
    {
        barTo(Exclusive);
        for (const char *name : {"climatePower", "climateFan", "climateFloor"}) {
            QQuickItem *button = part(name);
            QVERIFY2(button && button->isVisible(), name);
            const bool was = button->property("lit").toBool();
            tap(button);
            QTRY_VERIFY2_WITH_TIMEOUT(button->property("lit").toBool() != was, name, 15000);
        }
        QCOMPARE(bar()->property("thermoregulatorIsOn").toBool(), m_room->thermoregulatorOn());
        QCOMPARE(bar()->property("fanIsOn").toBool(), m_room->fanOn());
        QCOMPARE(bar()->property("heatedFloorIsOn").toBool(), m_room->heatedFloorOn());
        if (!qEnvironmentVariableIsEmpty("GLENT_SCREENSHOTS"))
            grab().save(qEnvironmentVariable("GLENT_SCREENSHOTS") + "/climate-room.png");
        // Leaving the exclusive state takes the labels away.
        barTo(Expanded);
        QTRY_VERIFY_WITH_TIMEOUT(view()->labelsContainer()->labels().isEmpty(), 15000);
    }
};

GLENT_APP_TEST_MAIN(System::GlentApp, TestClimateScheme)

#include "tst_climatescheme.moc"
