// Curtains, shutters and blinds in the running application: the real window under Xvfb, the app in
// server mode against glent-sim over TCP on a small written project, touched through the window. A
// long press opens the direction pad under the finger; a flick leaves the motor running to the end
// while the roll breathes in the scheme, a hold stops it part way, the blind's slats turn from the
// pad, a tap stops a moving motor. A dropped link or a reloaded project during a hold leaves no pad
// behind. The same project as a file (loopback mode) moves the level step by step.
//
// Screenshots of the scheme (part way, closed, pad open, a demo building mid-travel) are written to
// <build>/mechanics/.

#include "AppTestMain.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Control.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ModelInfo.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/BlinkManager.h"
#include "Logic/Controls/Mechanics/MechControl.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Mechanics/BlindObject.h"
#include "Logic/Engineries/Mechanics/MechObject.h"
#include "Logic/Engineries/TypedEngineery.h"
#include "Logic/Logic.h"
#include "MotorsProject.h"
#include "SimPeer.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::VrelView;
using Logic::Controls::Mechanics::MechControl;
using Logic::Engineries::Mechanics::BlindObject;
using Logic::Engineries::Mechanics::MechObject;
using System::GlentApp;

namespace {

using namespace MotorsProject;

constexpr int WaitMs = 20000;

quint16 &simPort()
{
    static quint16 port = 0;
    return port;
}

qint64 &fakeNow()
{
    static qint64 now = 0;
    return now;
}

qint64 fakeClock()
{
    return fakeNow();
}

// How much greener than red a pixel is: the rolls are green, the floor grey.
int greenness(const QColor &c)
{
    return c.green() - c.red();
}

} // namespace

class TestMechanicsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimPeer> m_simPeer;
    QTouchDevice *m_touch = nullptr;
    QString m_projectFile;
    QString m_shots;

    SimPeer &sim() { return *m_simPeer; }
    // The building on the port the application was set up with (a new process: a new building).
    bool startSim()
    {
        m_simPeer = std::make_unique<SimPeer>();
        return sim().start({QStringLiteral("--port"), QString::number(simPort()), QStringLiteral("--project"),
                            m_projectFile});
    }

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic()
    {
        return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
    }
    Engine::GlentWindow *window() { return view()->window(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }

    MechObject *object(quint32 id)
    {
        auto engineries = logic() ? logic()->engineries() : nullptr;
        const auto it =
            engineries ? engineries->objects().find(int(id)) : decltype(engineries->objects().end()){};
        return engineries && it != engineries->objects().end() ? qobject_cast<MechObject *>(it->second.data())
                                                               : nullptr;
    }
    MechControl *control(quint32 id)
    {
        auto project = view()->project();
        return project ? qobject_cast<MechControl *>(project->control(ModelId, int(id)).data()) : nullptr;
    }
    QPoint toScreen(const QVector3D &pt)
    {
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(pt, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2,
                           mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }
    QPoint rollCentre(float x) { return toScreen(QVector3D(x, 0, 20)); }
    QColor pixel(const QPoint &p)
    {
        GlentTest::waitForFrames(window(), 2);
        return window()->grabWindow().pixelColor(p);
    }
    void shoot(const QString &name) { window()->grabWindow().save(QDir(m_shots).filePath(name)); }
    // Pads left on screen: visible items of the centre-bar container made from the pad files.
    int padsOnScreen()
    {
        int n = 0;
        for (QQuickItem *item : view()->centerBarContainer()->childItems()) {
            if (item->objectName().startsWith(QLatin1String("ShutterCtrl")) && item->isVisible())
                ++n;
        }
        return n;
    }

    // Waits for the project from the controller, a working link and the controls faded in.
    void waitForProject()
    {
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() && logic()->locations()->projectId() == 4404,
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(logic()->controller() && logic()->controller()->Connected(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId) && object(CurtainId)->isValid(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(object(BlindId)->isValid() && object(ShutterId)->isValid(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(control(CurtainId), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QVERIFY(GlentTest::waitForFrames(window(), 3));
    }

    // A load after the first one ends with a message ("project loaded") once the progress bar has
    // folded; it covers the scheme, so it is closed before the scheme is touched again.
    void dismissLoadMessage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QQuickItem *dialog = view()->msgDlg();
        if (dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }, 3000)) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->property("state").toString() == QLatin1String("expanded"),
                                     WaitMs);
            QTest::qWait(600); // the opening animation
            QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), WaitMs);
        }
    }

    // Back to fully open and still, as the building reports it.
    void reopen(quint32 id)
    {
        MechObject *m = object(id);
        QVERIFY(m);
        if (m->running()) {
            m->stop();
            QTRY_VERIFY2_WITH_TIMEOUT(
                !object(id)->running(),
                qPrintable(
                    QStringLiteral("%1 still runs; %2")
                        .arg(id)
                        .arg(sim()
                                 .lines()
                                 .filter(QRegularExpression(
                                     QStringLiteral("^(COMMAND|MOTOR|STATE) %1 [^9]|client|INIT").arg(id)))
                                 .join(QLatin1Char('|')))),
                WaitMs);
        }
        if (!m->isOpened()) {
            m->open();
            QTRY_VERIFY_WITH_TIMEOUT(object(id)->isOpened() && !object(id)->running(), WaitMs);
        }
    }

    // Presses on a roll until the pad is open (callers check bar()); returns the press point.
    QPoint pressUntilPad(quint32 id, float x)
    {
        const QPoint p = rollCentre(x);
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        if (!QTest::qWaitFor([&] { return control(id) && control(id)->bar(); }, 10000))
            qWarning() << "no pad opened on" << id;
        return p;
    }
    void moveTo(const QPoint &p)
    {
        QTest::touchEvent(window(), m_touch).move(0, p, window());
        QVERIFY(GlentTest::waitForFrames(window(), 2));
    }
    void release(const QPoint &p) { QTest::touchEvent(window(), m_touch).release(0, p, window()); }
    QString command(quint32 id, int channel)
    {
        return QStringLiteral("COMMAND %1 %2 true").arg(id).arg(channel);
    }

private slots:
    void initTestCase()
    {
        m_touch = QTest::createTouchDevice();
        m_shots = GlentTest::binPath(QStringLiteral("../mechanics"));
        QDir().mkpath(m_shots);
        m_projectFile = QDir(m_shots).filePath(QStringLiteral("motors.vrp"));
        QFile file(m_projectFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(archive());
        file.close();
        QVERIFY(startSim());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Rolls part way show the skin colour's own alpha: half, so they differ from closed ones.
        // Set before the project is built, which reads the skin's colours.
        QVERIFY(view()->skin());
        for (const char *key :
             {"engineryCurtainRollColor", "engineryShutterRollColor", "engineryBlindRollColor"})
            QVERIFY(view()->skin()->setProperty(key, QColor(0x77, 0xDD, 0x77, 0x80)));
        waitForProject();
        QVERIFY(mnemo()->width() > 0);
        shoot(QStringLiteral("scheme.png"));
    }

    void init()
    {
        QVERIFY(sim().lines().size() >= 0);
        if (logic()->locations() && logic()->locations()->projectId() == 4404) {
            for (quint32 id : {CurtainId, ShutterId, BlindId})
                reopen(id);
        }
        MechControl::setClock(nullptr);
        QCOMPARE(padsOnScreen(), 0);
    }

    void cleanup() { MechControl::setClock(nullptr); }

    // A flick towards close: close goes out, the pad closes with the finger and the motor runs on
    // to the end; no stop is sent. The roll breathes while it travels and ends steady and closed.
    void flickClosesACurtainFully()
    {
        const QColor open = pixel(rollCentre(CurtainX));
        const int before = sim().count(command(CurtainId, 6));
        // The finger lifts 200 ms after it chose the direction, on the control's clock (a slow
        // machine must not turn the flick into a hold; the edge itself is releaseRuleAtTheEdge's).
        fakeNow() = 1000;
        MechControl::setClock(&fakeClock);
        const QPoint p = pressUntilPad(CurtainId, CurtainX);
        QVERIFY(control(CurtainId)->bar());
        QVERIFY(control(CurtainId)->bar()->isVisible());
        QCOMPARE(padsOnScreen(), 1);
        moveTo(p + QPoint(0, 60));
        shoot(QStringLiteral("pad-open.png"));
        moveTo(p + QPoint(0, 140));
        QVERIFY(sim().waitForLine(command(CurtainId, 3), WaitMs));
        fakeNow() += 200;
        release(p + QPoint(0, 140));
        QTRY_COMPARE_WITH_TIMEOUT(padsOnScreen(), 0, 10000);
        QVERIFY(!control(CurtainId)->bar());

        // While it travels the roll takes several looks.
        QSet<QRgb> looks;
        QStringList seen;
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId)->running(), WaitMs);
        while (object(CurtainId)->running() && looks.size() < 3) {
            const QColor c = pixel(rollCentre(CurtainX));
            looks.insert(c.rgb());
            seen << QStringLiteral("%1@%2/%3")
                        .arg(c.name())
                        .arg(object(CurtainId)->closenessLevel())
                        .arg(control(CurtainId)->blinking());
        }
        QVERIFY2(looks.size() >= 2, qPrintable(seen.join(' ')));
        QVERIFY(sim().waitFor(QStringLiteral("MOTOR %1 closed").arg(CurtainId), WaitMs));
        QCOMPARE(sim().count(command(CurtainId, 6)), before); // the flick sent no stop
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId)->isClosed() && !object(CurtainId)->running(), WaitMs);
        QCOMPARE(object(CurtainId)->closenessLevel(), 100);
        QVERIFY(!control(CurtainId)->blinking());
        const QColor closed = pixel(rollCentre(CurtainX));
        QCOMPARE(pixel(rollCentre(CurtainX)), closed); // steady
        QVERIFY2(greenness(closed) > greenness(open) + 40,
                 qPrintable(QStringLiteral("%1 vs %2").arg(closed.name(), open.name())));
        shoot(QStringLiteral("closed.png"));
    }

    // Held on close for 1.8 s: close, then stop on release; the shutter stops part way and its roll
    // shows the part-way look, between open and closed.
    void holdStopsAShutterPartWay()
    {
        const QColor open = pixel(rollCentre(ShutterX));
        const QPoint p = pressUntilPad(ShutterId, ShutterX);
        QVERIFY(control(ShutterId)->bar());
        moveTo(p + QPoint(0, 140));
        QVERIFY(sim().waitForLine(command(ShutterId, 3), WaitMs));
        const int stopsBefore = sim().count(command(ShutterId, 6));
        QTest::qWait(1800);
        release(p + QPoint(0, 140));
        QVERIFY(sim().waitFor(command(ShutterId, 6), WaitMs, stopsBefore + 1));
        QVERIFY(sim().waitFor(QStringLiteral("MOTOR %1 stopped at").arg(ShutterId), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!object(ShutterId)->running(), WaitMs);
        const int level = object(ShutterId)->closenessLevel();
        QVERIFY2(level > 0 && level < 100, qPrintable(QString::number(level)));
        QCOMPARE(padsOnScreen(), 0);
        QVERIFY(!control(ShutterId)->blinking());
        const QColor partWay = pixel(rollCentre(ShutterX));
        QVERIFY2(greenness(partWay) > greenness(open) + 20,
                 qPrintable(QStringLiteral("%1 vs %2").arg(partWay.name(), open.name())));
        // Closed rolls are greener still.
        object(CurtainId)->close();
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId)->isClosed() && !object(CurtainId)->running(), WaitMs);
        const QColor closed = pixel(rollCentre(CurtainX));
        QVERIFY2(greenness(closed) > greenness(partWay) + 20,
                 qPrintable(QStringLiteral("%1 vs %2").arg(closed.name(), partWay.name())));
        shoot(QStringLiteral("part-way.png"));
    }

    // The release rule on a clock of the test's own: 999 ms after the direction the motor runs on,
    // 1001 ms after it the release stops it.
    void releaseRuleAtTheEdge_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("stops");
        QTest::newRow("999 ms: flick") << 999 << false;
        QTest::newRow("1001 ms: hold") << 1001 << true;
    }

    void releaseRuleAtTheEdge()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, stops);
        fakeNow() = 5000;
        MechControl::setClock(&fakeClock);
        const int stopsBefore = sim().count(command(CurtainId, 6));
        const QPoint p = pressUntilPad(CurtainId, CurtainX);
        QVERIFY(control(CurtainId)->bar());
        moveTo(p + QPoint(0, 140));
        QVERIFY(sim().waitForLine(command(CurtainId, 3), WaitMs));
        fakeNow() += heldMs;
        release(p + QPoint(0, 140));
        if (stops) {
            QVERIFY(sim().waitFor(command(CurtainId, 6), WaitMs, stopsBefore + 1));
            QTRY_VERIFY_WITH_TIMEOUT(!object(CurtainId)->running(), WaitMs);
            QVERIFY(!object(CurtainId)->isClosed());
        } else {
            QVERIFY(sim().waitFor(QStringLiteral("MOTOR %1 closed").arg(CurtainId), WaitMs,
                                  sim().count(QStringLiteral("MOTOR %1 closed").arg(CurtainId)) + 1));
            QCOMPARE(sim().count(command(CurtainId, 6)), stopsBefore);
        }
    }

    // Sideways on the blind's pad turns the slats: right towards plus to the end, left towards minus.
    void blindSlatsTurnFromThePad()
    {
        QPoint p = pressUntilPad(BlindId, BlindX);
        QVERIFY(control(BlindId)->bar());
        moveTo(p + QPoint(70, 0));
        moveTo(p + QPoint(140, 5));
        QVERIFY(sim().waitForLine(command(BlindId, 13), WaitMs));
        shoot(QStringLiteral("blind-pad.png"));
        release(p + QPoint(140, 5));
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<BlindObject *>(object(BlindId))->rotationAngle(), 90, WaitMs);
        QCOMPARE(padsOnScreen(), 0);

        p = pressUntilPad(BlindId, BlindX);
        QVERIFY(control(BlindId)->bar());
        moveTo(p - QPoint(140, 0));
        QVERIFY(sim().waitForLine(command(BlindId, 10), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BlindObject *>(object(BlindId))->rotationAngle() < 90, WaitMs);
        release(p - QPoint(140, 0));
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<BlindObject *>(object(BlindId))->rotationAngle(), -90, WaitMs);
        QCOMPARE(object(BlindId)->closenessLevel(), 0); // the travel stayed where it was
    }

    // A tap on a moving shutter stops it; on a moving blind it stops the travel and the slats.
    void tapStopsAMovingMotor_data()
    {
        QTest::addColumn<quint32>("device");
        QTest::addColumn<float>("x");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("shutter") << ShutterId << ShutterX << QStringList{command(ShutterId, 6)};
        QTest::newRow("blind") << BlindId << BlindX << QStringList{command(BlindId, 6), command(BlindId, 16)};
    }

    void tapStopsAMovingMotor()
    {
        QFETCH(quint32, device);
        QFETCH(float, x);
        QFETCH(QStringList, stops);
        object(device)->close();
        QTRY_VERIFY_WITH_TIMEOUT(object(device)->running(), WaitMs);
        const int commandsBefore = sim().count(QStringLiteral("COMMAND %1 ").arg(device));
        const QPoint p = rollCentre(x);
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
        QVERIFY(
            sim().waitFor(QStringLiteral("COMMAND %1 ").arg(device), WaitMs, commandsBefore + stops.size()));
        QCOMPARE(sim().linesStarting(QStringLiteral("COMMAND %1 ").arg(device)).mid(commandsBefore), stops);
        QTRY_VERIFY_WITH_TIMEOUT(!object(device)->running(), WaitMs);
        QVERIFY(!object(device)->isClosed());
    }

    // A device the controller reports invalid shows nothing and opens no pad; a tap still stops it.
    void invalidDeviceOpensNoPad()
    {
        const QColor open = pixel(rollCentre(CurtainX));
        object(CurtainId)->close();
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId)->isClosed(), WaitMs);
        QVERIFY(greenness(pixel(rollCentre(CurtainX))) > greenness(open) + 40);
        sim().send(QStringLiteral("invalid %1 7").arg(CurtainId));
        QTRY_VERIFY_WITH_TIMEOUT(!object(CurtainId)->isValid(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(greenness(pixel(rollCentre(CurtainX))) - greenness(open)) < 10, WaitMs);

        const int commandsBefore = sim().count(QStringLiteral("COMMAND %1 ").arg(CurtainId));
        const QPoint p = rollCentre(CurtainX);
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::qWait(1600); // twice the long press
        moveTo(p + QPoint(0, 140));
        QVERIFY(!control(CurtainId)->bar());
        QCOMPARE(padsOnScreen(), 0);
        release(p + QPoint(0, 140));
        // The next command is the tap's stop: the long press sent nothing.
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
        QVERIFY(sim().waitFor(QStringLiteral("COMMAND %1 ").arg(CurtainId), WaitMs, commandsBefore + 1));
        QCOMPARE(sim().linesStarting(QStringLiteral("COMMAND %1 ").arg(CurtainId)).mid(commandsBefore),
                 QStringList{command(CurtainId, 6)});
        sim().send(QStringLiteral("set %1 7 bool true").arg(CurtainId));
        QTRY_VERIFY_WITH_TIMEOUT(object(CurtainId)->isValid(), WaitMs);
    }

    // The link drops during a hold, or the project is loaded anew: no crash, no pad left on screen,
    // and the reloaded scheme works again.
    void holdSurvivesLinkDropAndReload_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("link dropped") << true;
        QTest::newRow("project reloaded") << false;
    }

    void holdSurvivesLinkDropAndReload()
    {
        QFETCH(bool, drop);
        const QPoint p = pressUntilPad(ShutterId, ShutterX);
        QVERIFY(control(ShutterId)->bar());
        moveTo(p + QPoint(0, 140));
        QVERIFY(sim().waitForLine(command(ShutterId, 3), WaitMs));
        QSignalSpy loads(logic(), &Logic::Logic::loadFinished);
        if (drop) {
            // The controller goes away and comes back as a new building (the scenario's own "drop"
            // would be replayed to every later connection).
            sim().stop();
            QTRY_VERIFY_WITH_TIMEOUT(!logic()->controller()->Connected(), WaitMs);
            QVERIFY(startSim());
        } else {
            Engine::QmlGlobal::instance()->setProjectServer(QStringLiteral("127.0.0.1"), simPort(),
                                                            QString());
            QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, WaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(padsOnScreen(), 0, WaitMs);
        }
        moveTo(p + QPoint(0, 60));
        release(p + QPoint(0, 60));
        QTRY_COMPARE_WITH_TIMEOUT(padsOnScreen(), 0, WaitMs);
        waitForProject();
        dismissLoadMessage();
        reopen(ShutterId);
        const QPoint q = pressUntilPad(ShutterId, ShutterX);
        QVERIFY(control(ShutterId)->bar());
        QCOMPARE(padsOnScreen(), 1);
        release(q);
        QTRY_COMPARE_WITH_TIMEOUT(padsOnScreen(), 0, WaitMs);
    }

    // The same project from a file runs in loopback mode: a flick to close moves the level 10 at a
    // time every 500 ms and the roll follows; nothing reaches the controller.
    void loopbackFlickMovesStepByStep()
    {
        QSignalSpy loads(logic(), &Logic::Logic::loadFinished);
        Engine::QmlGlobal::instance()->setProjectFile(m_projectFile);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, WaitMs);
        QVERIFY(GetCoreOptions()->loopback());
        QTRY_VERIFY_WITH_TIMEOUT(control(BlindId), WaitMs);
        dismissLoadMessage();
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        const QColor open = pixel(rollCentre(BlindX));
        QList<int> levels;
        QObject recorder; // the recording ends with this test
        connect(object(BlindId), &MechObject::changed, &recorder,
                [&] { levels.append(object(BlindId)->closenessLevel()); });
        const int commands = sim().count(QStringLiteral("COMMAND"));
        const QPoint p = pressUntilPad(BlindId, BlindX);
        QVERIFY(control(BlindId)->bar());
        moveTo(p + QPoint(0, 140));
        release(p + QPoint(0, 140));
        QTRY_VERIFY_WITH_TIMEOUT(object(BlindId)->running(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(object(BlindId)->closenessLevel() >= 40, WaitMs);
        shoot(QStringLiteral("loopback-mid-travel.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!object(BlindId)->running(), WaitMs);
        levels.removeAll(0);
        QCOMPARE(levels.first(), 10);
        for (int i = 1; i < levels.size(); ++i)
            QVERIFY2(levels[i] == levels[i - 1] || levels[i] == levels[i - 1] + 10,
                     qPrintable(QString::number(i)));
        QCOMPARE(levels.last(), 100);
        QVERIFY(greenness(pixel(rollCentre(BlindX))) > greenness(open) + 40);
        QCOMPARE(sim().count(QStringLiteral("COMMAND")), commands);
    }

    // Every demo building has blinds: in its room, a flick on the first blind's pad closes it
    // fully while its roll changes look in the scheme (loopback mode, step by step).
    void demoBuildingBlindCloses_data()
    {
        QTest::addColumn<int>("building");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Project%1").arg(n))) << n;
    }

    void demoBuildingBlindCloses()
    {
        QFETCH(int, building);
        QSignalSpy loads(logic(), &Logic::Logic::loadFinished);
        Engine::QmlGlobal::instance()->setProjectEmbedded(
            QStringLiteral("://Embedded/Project%1").arg(building));
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, WaitMs);
        QCOMPARE(loads.first().first().toBool(), true);
        dismissLoadMessage();

        // The storey of the first blind, and there the blind highest on screen: on the far side the
        // camera sees the inner faces of the walls, so that blind's roll is in view.
        MechObject *first = nullptr;
        for (const auto &entry : logic()->engineries()->objects()) {
            if (entry.second->engineryType() == Logic::Engineries::TypedEngineery::Blind) {
                first = qobject_cast<MechObject *>(entry.second.data());
                break;
            }
        }
        QVERIFY(first);
        auto project = view()->project();
        const int room = project->findLocation(first->devId());
        QVERIFY(room >= 0);
        project->changeLocation(room);
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), room, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTest::qWait(300);
        MechControl *ctrl = nullptr;
        QPoint p;
        for (auto it = project->currentLocation()->models().constBegin();
             it != project->currentLocation()->models().constEnd(); ++it) {
            const auto geometry = it.value()->geometry();
            for (const auto &c : it.value()->Controls()) {
                auto *candidate = qobject_cast<MechControl *>(c.data());
                if (!candidate || !candidate->control() ||
                    candidate->mechObject()->engineryType() != Logic::Engineries::TypedEngineery::Blind)
                    continue;
                const Engine::Surface *click = candidate->control()->surface(QStringLiteral("C"));
                if (!click || click->count == 0)
                    continue;
                QVector3D centre;
                for (unsigned i = click->start; i < click->start + click->count; ++i) {
                    const Engine::Vertex &v = geometry->vertices[int(geometry->indices[int(i)])];
                    centre += QVector3D(v.x, v.y, v.z) / float(click->count);
                }
                const Engine::ModelInfo info = project->currentArrangement().models.value(it.key());
                const QPoint at = toScreen(centre + QVector3D(info.x, info.y, info.z));
                if (!window()->contentItem()->contains(at) || at.y() < 150 || (ctrl && at.y() >= p.y()))
                    continue;
                ctrl = candidate;
                p = at;
            }
        }
        QVERIFY(ctrl);
        MechObject *blind = ctrl->mechObject();
        const QRect around(p - QPoint(6, 6), QSize(13, 13));
        fakeNow() = 1000;
        MechControl::setClock(&fakeClock);
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QVERIFY(QTest::qWaitFor([&] { return ctrl->bar(); }, 10000));
        moveTo(p + QPoint(0, 140));
        fakeNow() += 100;
        QTRY_VERIFY_WITH_TIMEOUT(blind->running(), WaitMs);
        release(p + QPoint(0, 140));
        QTRY_COMPARE_WITH_TIMEOUT(padsOnScreen(), 0, WaitMs);
        QSet<QByteArray> looks;
        while (blind->running() && looks.size() < 3) {
            GlentTest::waitForFrames(window(), 2);
            const QImage crop = window()->grabWindow().copy(around);
            looks.insert(
                QByteArray(reinterpret_cast<const char *>(crop.constBits()), int(crop.sizeInBytes())));
            if (looks.size() == 2)
                shoot(QStringLiteral("demo%1-mid-travel.png").arg(building));
        }
        QVERIFY2(looks.size() >= 2, qPrintable(QString::number(looks.size())));
        QTRY_VERIFY_WITH_TIMEOUT(!blind->running(), WaitMs);
        QCOMPARE(blind->closenessLevel(), 100);
        shoot(QStringLiteral("demo%1-closed.png").arg(building));
    }
};

// The sim's port is known before the application starts, so the first project comes from it.
int main(int argc, char **argv)
{
    GlentTest::prepareAppRun();
    simPort() = GlentTest::freePort();
    {
        QSettings conf(
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"),
            QSettings::IniFormat);
        conf.setValue(QStringLiteral("ProjectType"), QStringLiteral("server"));
        conf.setValue(QStringLiteral("ProjectServerHost"), QStringLiteral("127.0.0.1"));
        conf.setValue(QStringLiteral("ProjectServerPort"), simPort());
    }
    GlentApp app(argc, argv);
    TestMechanicsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mechanics_window.moc"
