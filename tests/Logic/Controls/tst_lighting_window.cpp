// The lighting family end to end in the application window under Xvfb: first the built-in demo
// building in loopback mode, then the panel in server mode against glent-sim on loopback TCP with
// a small lit storey (LightingProject.h). Taps, long presses and drags go through the real scene
// item into the light controls; the simulator prints what the panel sent and answers like a
// controller; the test checks the surfaces' colours, the window's pixels and the bars.
#include "AppTestMain.h"
#include "LightingProject.h"
#include "SimPeer.h"
#include "TestEnv.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Control.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Lighting/DimmingLightControl.h"
#include "Logic/Controls/Lighting/DynamicLightControl.h"
#include "Logic/Controls/Lighting/RgbLightControl.h"
#include "Logic/Controls/Lighting/SwitchingLightControl.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"
#include "Logic/Engineries/Lighting/LightingObject.h"
#include "Logic/Engineries/Lighting/RgbLightObject.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"
#include "Logic/Logic.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::VrelView;
using System::GlentApp;
namespace C = Logic::Controls;
namespace E = Logic::Engineries;
namespace LP = LightingProject;

namespace {
constexpr int WaitMs = 15000;
}

class TestLightingWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SimPeer m_sim;
    QTouchDevice *m_touch = nullptr;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }
    Engine::GlentWindow *window() { return view()->window(); }
    Logic::Logic *coordinator()
    {
        return static_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
    }
    QSharedPointer<Logic::Data::Locations> locations() { return coordinator()->locations(); }

    template <class T> T *control(int id)
    {
        const auto location = view()->project() ? view()->project()->currentLocation() : nullptr;
        if (!location)
            return nullptr;
        for (const auto &model : location->models()) {
            for (const auto &c : model->Controls()) {
                if (c->GetID() == id)
                    return qobject_cast<T *>(c.data());
            }
        }
        return nullptr;
    }
    template <class T> T *object(int id)
    {
        return qobject_cast<T *>(locations()->engineries()->get(id).data());
    }
    E::LightingObject *group(int id)
    {
        for (const auto &g : locations()->engineries()->groupObjects()) {
            if (int(g->devId()) == id)
                return qobject_cast<E::LightingObject *>(g.data());
        }
        return nullptr;
    }

    // Window point of a point of a model as placed in the view on screen.
    QPoint toScreen(int modelId, const QVector3D &pt)
    {
        const auto project = view()->project();
        const Engine::ModelInfo info = project->currentArrangement().models.value(modelId);
        const QVector3D w = pt + QVector3D(info.x, info.y, info.z);
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(w, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2,
                           mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }
    QPoint at(qint32 id, const char *role = "S") { return toScreen(LP::ModelId, LP::centre(id, role)); }

    QColor pixel(const QPoint &p)
    {
        if (!GlentTest::waitForFrames(window()))
            return QColor();
        return QColor(window()->grabWindow().pixel(p));
    }
    Engine::Surface *surface(Engine::ISceneControl *c, const char *role)
    {
        return c && c->control() ? c->control()->surface(QString::fromLatin1(role)) : nullptr;
    }
    // The centre bar of that object name in the bar container (bars are its child items).
    QQuickItem *bar(const char *name)
    {
        for (QQuickItem *item : view()->centerBarContainer()->childItems()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    }

    void tap(const QPoint &p) { QTest::mouseClick(window(), Qt::LeftButton, {}, p); }
    // Presses and holds until the long press has opened the bar `name`.
    QQuickItem *hold(const QPoint &p, const char *name)
    {
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        if (!QTest::qWaitFor([&] { return bar(name) != nullptr; }, WaitMs)) {
            qWarning() << "no bar" << name << "after a long press at" << p;
            return nullptr;
        }
        return bar(name);
    }
    void drag(const QPoint &to)
    {
        QTest::touchEvent(window(), m_touch).move(0, to, window());
        QVERIFY(GlentTest::waitForFrames(window()));
    }
    void lift(const QPoint &p) { QTest::touchEvent(window(), m_touch).release(0, p, window()); }

    // The simulator's COMMAND lines for device `id` from the n-th on.
    QStringList commands(int from = 0) { return m_sim.linesStarting(QStringLiteral("COMMAND")).mid(from); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_touch = QTest::createTouchDevice();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() && locations(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, 10000);
    }

    // The first demo building in loopback mode: its lights are in the scheme, a tap switches one at
    // once, and the walk-through of an away panel switches lights by itself.
    void demoBuildingLightsInLoopback()
    {
        QVERIFY(GetCoreOptions()->loopback());
        const auto location = view()->project()->currentLocation();
        QVERIFY(location);
        C::SwitchingLightControl *light = nullptr;
        int modelId = -1;
        for (const auto &model : location->models()) {
            for (const auto &c : model->Controls()) {
                auto *s = qobject_cast<C::SwitchingLightControl *>(c.data());
                if (s && s->control() && s->control()->surface("S") &&
                    !s->control()->surface("S")->vertices.isEmpty()) {
                    light = s;
                    modelId = model->id();
                }
            }
        }
        QVERIFY2(light, "the first demo building shows a switching light in its first view");
        auto *lamp = qobject_cast<E::SwitchingLightObject *>(light->object());
        QVERIFY(lamp && lamp->isValid() && !lamp->isInitial());
        Engine::Surface *s = light->control()->surface("S");
        QVector3D sum;
        for (const auto &v : s->vertices)
            sum += QVector3D(v.x, v.y, v.z);
        const QPoint p = toScreen(modelId, sum / float(s->vertices.size()));
        const bool before = lamp->isOn();
        QVERIFY(GlentTest::waitForFrames(window()));
        window()->grabWindow().save(QDir(GlentTest::binPath("..")).filePath("lighting-demo-before.png"));
        tap(p);
        QTRY_COMPARE_WITH_TIMEOUT(lamp->isOn(), !before, WaitMs);
        QCOMPARE(s->fillColor, lamp->isOn() ? C::SWITCHING_LIGHT_STATE_ON : C::SWITCHING_LIGHT_STATE_OFF);
        QVERIFY(GlentTest::waitForFrames(window()));
        window()->grabWindow().save(QDir(GlentTest::binPath("..")).filePath("lighting-demo-after.png"));

        // Away: the demo steps switch lights of the shown location by themselves.
        QVector<bool> states;
        const auto lights = locations()->lights(location->GetId());
        QVERIFY(!lights.isEmpty());
        for (const auto &l : lights)
            states.append(qobject_cast<E::ILightObject *>(l.data())->isOn());
        bool switched = false;
        for (int step = 0; step < 30 && !switched; ++step) {
            if (view()->project()->currentLocation() != location)
                break;
            locations()->playDemo();
            for (int i = 0; i < lights.size(); ++i)
                switched = switched || qobject_cast<E::ILightObject *>(lights[i].data())->isOn() != states[i];
        }
        QVERIFY(switched);
    }

    // Server mode: the storey comes in INIT_ACK, the snapshot makes every light known and nothing is
    // sent on start; the first command is the one the test makes.
    void serverStartIsSilent()
    {
        const QString path = m_dir.filePath("storey.vrp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LP::bytes());
        file.close();
        QVERIFY(m_sim.start({QStringLiteral("--project"), path}));
        view()->global()->setProjectServer(QStringLiteral("127.0.0.1"), m_sim.port(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(locations() && locations()->projectId() == LP::ProjectId, 30000);
        QVERIFY(!GetCoreOptions()->loopback());
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() == locations().staticCast<Engine::VrelProject>(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        // The load is announced in the message dialog, which holds the screen until it is closed.
        QQuickItem *message = view()->msgDlg();
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), WaitMs);
        QCOMPARE(message->property("message").toString(), QStringLiteral("Project successfully loaded"));
        QVERIFY(QMetaObject::invokeMethod(message, "navClose"));
        QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), WaitMs);
        for (int id : {LP::Switching, LP::Dimming, LP::Rgb, LP::Dynamic})
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<E::ILightObject *>(locations()->engineries()->get(id).data())->isValid(),
                WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QVERIFY(group(LP::Storey));
        QTRY_VERIFY_WITH_TIMEOUT(group(LP::Storey)->isValid() && group(LP::Storey)->IsAllOff(), WaitMs);

        // Every light is drawn: outlines in the zone colours, no fill while off.
        auto *sw = control<C::SwitchingLightControl>(LP::Switching);
        QVERIFY(sw);
        QCOMPARE(surface(sw, "S")->contourColor, C::SWITCHING_LIGHT_ZONE);
        QCOMPARE(surface(sw, "S")->fillColor.alpha(), 0);
        QCOMPARE(surface(control<C::DynamicLightControl>(LP::Dynamic), "S")->contourColor,
                 C::DYNAMIC_LIGHT_ZONE);

        tap(at(LP::Switching));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs));
        QCOMPARE(commands().first(), QStringLiteral("COMMAND 11 0 true"));
    }

    // A tap switches the light through the controller: the fill follows the report, on screen too.
    void switchingLightTap()
    {
        auto *lamp = object<E::SwitchingLightObject>(LP::Switching);
        auto *sw = control<C::SwitchingLightControl>(LP::Switching);
        QTRY_VERIFY_WITH_TIMEOUT(lamp->isOn(), WaitMs); // the tap of the test before
        QCOMPARE(surface(sw, "S")->fillColor, C::SWITCHING_LIGHT_STATE_ON);
        const QColor on = pixel(at(LP::Switching));
        QVERIFY2(on.red() > 150 && on.green() > on.red() * 0.7 && on.blue() < 60, qPrintable(on.name()));
        QVERIFY(group(LP::Room)->IsAllOn() == false && !group(LP::Room)->IsAllOff());

        const int before = commands().size();
        tap(at(LP::Switching));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 11 1 true"));
        QTRY_VERIFY_WITH_TIMEOUT(!lamp->isOn(), WaitMs);
        QCOMPARE(surface(sw, "S")->fillColor.alpha(), 0);
        const QColor off = pixel(at(LP::Switching));
        QVERIFY2(qAbs(off.red() - off.blue()) < 40, qPrintable(off.name()));
        QTRY_VERIFY_WITH_TIMEOUT(group(LP::Room)->IsAllOff() && group(LP::Storey)->IsAllOff(), WaitMs);
    }

    // Long press on the dimmer: the slider opens under the finger, follows it in whole positions, and
    // on release the position goes to the controller; the fill follows the reported level.
    void dimmerLongPressDragRelease()
    {
        const QPoint p = at(LP::Dimming);
        QQuickItem *slider = hold(p, "LightAdjusterBar");
        QVERIFY(slider);
        QCOMPARE(slider->parentItem(), view()->centerBarContainer());
        QCOMPARE(slider->property("val").toDouble(), 0.0);
        const QPoint up = p - QPoint(0, int(slider->height() * 0.45));
        drag(up);
        const double val = slider->property("val").toDouble();
        QVERIFY2(val >= 1 && val <= 4 && val == std::floor(val), qPrintable(QString::number(val)));
        const int before = commands().size();
        lift(up);
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 12 3 %1").arg(int(val)));
        const int percent = qRound(val * 100 / 4);
        auto *dimmer = object<E::DimmingLightObject>(LP::Dimming);
        QTRY_COMPARE_WITH_TIMEOUT(dimmer->getBrightnessLevel(), percent, WaitMs);
        QVERIFY(dimmer->isOn());
        QTRY_VERIFY_WITH_TIMEOUT(!bar("LightAdjusterBar"), WaitMs);
        // Colours keep 16 bits per channel: the alpha is the level to 1/65535.
        QVERIFY(qAbs(surface(control<C::DimmingLightControl>(LP::Dimming), "S")->fillColor.alphaF() -
                     percent / 100.0) < 1e-4);
    }

    // Long press on the RGB disc after switching it on: the colour field opens with the light's hue
    // and saturation; a drag right and up picks a saturated colour that goes out on release.
    void rgbColourField()
    {
        auto *strip = object<E::RgbLightObject>(LP::Rgb);
        int before = commands().size();
        tap(at(LP::Rgb, "R"));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 13 0 true"));
        QTRY_VERIFY_WITH_TIMEOUT(strip->isOn() && strip->getV() == 1.0, WaitMs);

        const QPoint p = at(LP::Rgb, "R");
        QQuickItem *field = hold(p, "LightColorAdjusterBar");
        QVERIFY(field);
        QCOMPARE(field->property("sat").toInt(), 0);
        const QPoint to = p + QPoint(int(field->width() / 4), -int(field->height() / 2));
        drag(to);
        const int hue = field->property("hue").toInt();
        const int sat = field->property("sat").toInt();
        QVERIFY2(hue > 30 && sat > 100, qPrintable(QStringLiteral("%1 %2").arg(hue).arg(sat)));
        before = commands().size();
        lift(to);
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        const QColor sent = QColor::fromHsvF(hue / 359.0, sat / 255.0, 1.0);
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 13 3 color %1 %2 %3")
                                               .arg(qRound(sent.red() * 100 / 255.0))
                                               .arg(qRound(sent.green() * 100 / 255.0))
                                               .arg(qRound(sent.blue() * 100 / 255.0)));
        QTRY_VERIFY_WITH_TIMEOUT(strip->getS() > 0.3, WaitMs);
        QVERIFY(qAbs(strip->getH() * 359 - hue) < 6);
        QTRY_VERIFY_WITH_TIMEOUT(!bar("LightColorAdjusterBar"), WaitMs);
        QCOMPARE(surface(control<C::RgbLightControl>(LP::Rgb), "R")->fillColor, strip->getColor());
    }

    // Long press on the dynamic light: the scene slider walks the scenes; releasing on "Party"
    // plays its value (40, not its id); the light is filled in the scene's colour.
    void dynamicSceneSlider()
    {
        const QPoint p = at(LP::Dynamic);
        QQuickItem *slider = hold(p, "DynamicLightAdjuster");
        QVERIFY(slider);
        QCOMPARE(slider->property("curVal").toInt(), 0); // the light is on its "off" scene
        // Up one scene step at a time until "Party" (index 1) is chosen.
        QPoint to = p;
        for (int i = 0; i < 40 && slider->property("curVal").toInt() != 2; ++i) {
            to -= QPoint(0, 4);
            drag(to);
        }
        QCOMPARE(slider->property("curVal").toInt(), 2);
        QCOMPARE(slider->findChild<QQuickItem *>("sceneName")->property("text").toString(),
                 QStringLiteral("Party"));
        // The balloon behind the name and the slider comes from the "Labels" image provider, sized
        // for the name: an even width that holds the name or the slider column, the bar's height.
        auto *balloon = slider->findChild<QQuickItem *>("balloon");
        QVERIFY(balloon);
        QTRY_COMPARE_WITH_TIMEOUT(balloon->property("status").toInt(), 1, WaitMs); // Image.Ready
        QVERIFY(balloon->property("source").toUrl().toString().startsWith("image://labels/DynLightAdj_",
                                                                          Qt::CaseInsensitive));
        const QObject *ui = view()->uiSettings();
        const int r = ui->property("sld").toInt(), pen = ui->property("tvb").toInt();
        const int textBox = int(balloon->property("textWidth").toDouble());
        const int widest = std::max(textBox, ui->property("slw").toInt() + 2 * r);
        QTRY_COMPARE_WITH_TIMEOUT(int(balloon->width()), 2 * ((pen + widest + 1) / 2), WaitMs);
        QCOMPARE(balloon->height(), slider->height());
        QVERIFY(GlentTest::waitForFrames(window()));
        const QImage shot = window()->grabWindow();
        shot.save(QDir(GlentTest::binPath("..")).filePath("lighting-dynamic-adjuster.png"));
        // The balloon's dark fill beside the slider track, inside the text box's lower corner.
        const QPoint corner =
            balloon->mapToScene(QPointF(r + 2, 2 * r + balloon->property("textHeight").toDouble() - 2))
                .toPoint();
        const QColor fill(shot.pixel(corner));
        QVERIFY2(fill.red() < 70 && qAbs(fill.red() - fill.blue()) < 20, qPrintable(fill.name()));
        const int before = commands().size();
        lift(to);
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 14 3 40"));
        auto *c = control<C::DynamicLightControl>(LP::Dynamic);
        QTRY_COMPARE_WITH_TIMEOUT(c->labelText(), QStringLiteral("Party"), WaitMs);
        QColor red(255, 0, 0);
        red.setAlphaF(0.99);
        QCOMPARE(surface(c, "S")->fillColor, red);
        QTRY_VERIFY_WITH_TIMEOUT(!bar("DynamicLightAdjuster"), WaitMs);
    }

    // The controller reports the dimmer faulty while its slider is held: on release the slider goes,
    // nothing is sent for it, and its outline blinks.
    void faultWhileHeld()
    {
        const QPoint p = at(LP::Dimming);
        QQuickItem *slider = hold(p, "LightAdjusterBar");
        QVERIFY(slider);
        drag(p - QPoint(0, int(slider->height() * 0.3)));
        m_sim.send(QStringLiteral("invalid 12 2"));
        auto *dimmer = object<E::DimmingLightObject>(LP::Dimming);
        QTRY_VERIFY_WITH_TIMEOUT(!dimmer->isValid(), WaitMs);
        const int before = commands().size();
        lift(p - QPoint(0, int(slider->height() * 0.3)));
        QTRY_VERIFY_WITH_TIMEOUT(!bar("LightAdjusterBar"), WaitMs);
        auto *c = control<C::DimmingLightControl>(LP::Dimming);
        QVERIFY(c->blinking());
        QCOMPARE(surface(c, "S")->fillColor.alpha(), 0);
        // The next command is the tap that follows, not a level for the faulty dimmer.
        tap(at(LP::Switching));
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, before + 1));
        QCOMPARE(commands(before).first(), QStringLiteral("COMMAND 11 0 true"));
        m_sim.send(QStringLiteral("set 12 2 bool true"));
        QTRY_VERIFY_WITH_TIMEOUT(dimmer->isValid() && !c->blinking(), WaitMs);
    }

    // The storey group: all off through the controller reaches both groups holding the lights; a
    // stored scene is matched, lost on a change and recalled.
    void groupCommandsAndScenes()
    {
        E::LightingObject *storey = group(LP::Storey);
        E::LightingObject *room = group(LP::Room);
        int before = commands().size();
        storey->LightOff();
        QVERIFY(m_sim.waitFor(QStringLiteral("COMMAND 101 1 true"), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(storey->IsAllOff() && room->IsAllOff(), WaitMs);
        for (int id : {LP::Switching, LP::Dimming, LP::Rgb, LP::Dynamic})
            QVERIFY(qobject_cast<E::ILightObject *>(locations()->engineries()->get(id).data())->isOff());
        QCOMPARE(surface(control<C::DynamicLightControl>(LP::Dynamic), "S")->fillColor.alpha(), 0);

        storey->LightOn();
        QTRY_VERIFY_WITH_TIMEOUT(storey->IsAllOn() && room->IsAllOn(), WaitMs);
        storey->SaveScene1();
        QTRY_VERIFY_WITH_TIMEOUT(storey->IsMatchScene1(), WaitMs);
        QVERIFY(!room->IsMatchScene1());
        before = commands().size();
        tap(at(LP::Switching)); // off
        QTRY_VERIFY_WITH_TIMEOUT(!storey->IsMatchScene1() && !room->IsAllOn() && !storey->IsAllOn(), WaitMs);
        storey->LoadScene1();
        QTRY_VERIFY_WITH_TIMEOUT(storey->IsMatchScene1() && storey->IsAllOn(), WaitMs);
        QVERIFY(object<E::SwitchingLightObject>(LP::Switching)->isOn());
        QCOMPARE(commands(before),
                 (QStringList{QStringLiteral("COMMAND 11 1 true"), QStringLiteral("COMMAND 101 5 true")}));
    }

    // A skin applied after the lights were made reaches them: the on colour is read at paint time.
    void skinChangeRecolours()
    {
        auto *lamp = object<E::SwitchingLightObject>(LP::Switching);
        QVERIFY(lamp->isOn());
        const QString skin = m_dir.filePath("GreenSkin.qml");
        QFile f(skin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("import \"qrc:/Skins\"\nDefaultData { enginerySwitchingLightFillColor: \"#FF00C000\" }\n");
        f.close();
        view()->setSkin(QUrl::fromLocalFile(skin).toString());
        auto *sw = control<C::SwitchingLightControl>(LP::Switching);
        QTRY_COMPARE_WITH_TIMEOUT(surface(sw, "S")->fillColor, QColor(0, 0xC0, 0), WaitMs);
        const QColor green = pixel(at(LP::Switching));
        QVERIFY2(green.green() > 120 && green.red() < 80, qPrintable(green.name()));
        view()->setSkin(QStringLiteral("qrc:/Skins/DefaultData.qml"));
        QTRY_COMPARE_WITH_TIMEOUT(surface(sw, "S")->fillColor, QColor(255, 216, 0), WaitMs);
    }

    void cleanupTestCase()
    {
        view()->global()->setProjectEmbedded(QStringLiteral("://Embedded/Project1"));
        m_sim.stop();
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestLightingWindow)

#include "tst_lighting_window.moc"
