// The mechanics side bar in the running application: the real window under Xvfb, the app in server
// mode against glent-sim over TCP on a room of a curtain, a shutter and a blind in one mechanics
// group. The bar's buttons, touched through the window, close, stop and open the whole group; the
// bar follows the group's state. The same room from a file (loopback mode) moves the motors itself.
// The access group's bar shows while its binding is attached.
//
// Screenshots are written to <build>/mechanics/.

#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/IBar.h"
#include "Logic/Data/Locations.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Access/AccessObject.h"
#include "Logic/Engineries/Mechanics/MechObject.h"
#include "Logic/Engineries/Mechanics/MechanicsObject.h"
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
using namespace MotorsProject;
using Engine::VrelView;
using Logic::Engineries::Mechanics::MechanicsObject;
using Logic::Engineries::Mechanics::MechObject;
using System::GlentApp;

namespace {

constexpr int WaitMs = 20000;
const QList<quint32> Motors{CurtainId, ShutterId, BlindId};

quint16 &simPort()
{
    static quint16 port = 0;
    return port;
}

} // namespace

class TestMechanicsSideBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimPeer> m_sim;
    QTouchDevice *m_touch = nullptr;
    QString m_projectFile;
    QString m_shots;

    SimPeer &sim() { return *m_sim; }
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic()
    {
        return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
    }
    Engine::GlentWindow *window() { return view()->window(); }

    Logic::Engineries::EngineeringObject *find(quint32 id)
    {
        auto engineries = logic() ? logic()->engineries() : nullptr;
        if (!engineries)
            return nullptr;
        const auto it = engineries->objects().find(int(id));
        return it != engineries->objects().end() ? it->second.data() : nullptr;
    }
    MechObject *motor(quint32 id) { return qobject_cast<MechObject *>(find(id)); }
    MechanicsObject *group()
    {
        auto engineries = logic() ? logic()->engineries() : nullptr;
        if (!engineries)
            return nullptr;
        for (const auto &g : engineries->groupObjects()) {
            if (g && g->devId() == GroupId)
                return qobject_cast<MechanicsObject *>(g.data());
        }
        return nullptr;
    }
    QQuickItem *bar() { return qobject_cast<QQuickItem *>(view()->sideBar(QStringLiteral("MechanicsSideBar"))); }
    QQuickItem *part(const char *name) { return bar() ? bar()->findChild<QQuickItem *>(QLatin1String(name)) : nullptr; }

    bool allMotors(const std::function<bool(MechObject *)> &test)
    {
        for (quint32 id : Motors) {
            if (!motor(id) || !test(motor(id)))
                return false;
        }
        return true;
    }

    void tap(const char *name)
    {
        QQuickItem *item = part(name);
        QVERIFY2(item, name);
        QVERIFY2(item->isVisible(), name);
        const QPoint p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QVERIFY2(window()->contentItem()->contains(p), name);
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
    }
    void shoot(const QString &name)
    {
        GlentTest::waitForFrames(window(), 2);
        window()->grabWindow().save(QDir(m_shots).filePath(name));
    }

    // The bar shows and has its full width (the location's groups are attached, the opening
    // animation of the side bars is over).
    void waitForBar()
    {
        QTRY_VERIFY_WITH_TIMEOUT(bar() && bar()->property("active").toBool() && bar()->isVisible(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->width() >= bar()->property("expandedWidth").toReal(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
    }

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

private slots:
    void initTestCase()
    {
        m_touch = QTest::createTouchDevice();
        m_shots = GlentTest::binPath(QStringLiteral("../mechanics"));
        QDir().mkpath(m_shots);
        m_projectFile = QDir(m_shots).filePath(QStringLiteral("motors-sidebar.vrp"));
        QFile file(m_projectFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(archive());
        file.close();
        m_sim = std::make_unique<SimPeer>();
        QVERIFY(sim().start({QStringLiteral("--port"), QString::number(simPort()), QStringLiteral("--project"),
                             m_projectFile}));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() &&
                                     logic()->locations()->projectId() == ProjectId,
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(logic()->controller() && logic()->controller()->Connected(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return m->isValid() && m->isOpened(); }),
                                 WaitMs);
        QVERIFY(group());
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        waitForBar();
    }

    // Close all from the bar: one group command, every motor of the room runs and the bar's roll
    // shows it; a tap on the roll stops them all part way; close all again ends with every motor
    // closed, and open all brings them back.
    void barMovesTheWholeGroup()
    {
        QVERIFY(bar()->property("allOpened").toBool());
        QCOMPARE(bar()->property("closenessLevel").toInt(), 0);
        const QString groupCommand = QStringLiteral("COMMAND %1 ").arg(GroupId);

        int commands = sim().count(groupCommand);
        tap("closeAll");
        QVERIFY(sim().waitFor(groupCommand, WaitMs, commands + 1));
        QCOMPARE(sim().linesStarting(groupCommand).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 2 true").arg(GroupId)});
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return m->running(); }), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->property("running").toBool(), WaitMs);
        QVERIFY(!bar()->property("allOpened").toBool());
        // Part way: the blind rolls on in the scheme while the bar is open beside it.
        QTRY_VERIFY_WITH_TIMEOUT(motor(BlindId)->closenessLevel() >= 30, WaitMs);
        shoot(QStringLiteral("sidebar-part-way.png"));

        commands = sim().count(groupCommand);
        tap("groupRoll");
        QVERIFY(sim().waitFor(groupCommand, WaitMs, commands + 1));
        QCOMPARE(sim().linesStarting(groupCommand).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 4 true").arg(GroupId)});
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return !m->running(); }), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->property("running").toBool(), WaitMs);
        int sum = 0;
        for (quint32 id : Motors) {
            const int level = motor(id)->closenessLevel();
            QVERIFY2(level > 0 && level < 100, qPrintable(QStringLiteral("%1: %2").arg(id).arg(level)));
            sum += level;
        }
        QTRY_COMPARE_WITH_TIMEOUT(bar()->property("closenessLevel").toInt(), (sum + 1) / 3, WaitMs);
        // The roll's fill stands part way in the bar, in the group's colour.
        QQuickItem *fill = part("groupRollFill");
        QVERIFY(fill && fill->height() > 2 && fill->height() < part("groupRoll")->height() - 2);
        GlentTest::waitForFrames(window(), 2);
        const QColor filled = window()->grabWindow().pixelColor(
            fill->mapToScene(QPointF(fill->width() / 2, fill->height() / 2)).toPoint());
        QVERIFY2(filled.green() > filled.red() + 40 && filled.green() > filled.blue() + 40,
                 qPrintable(filled.name()));
        shoot(QStringLiteral("sidebar-stopped.png"));

        tap("closeAll");
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return m->isClosed() && !m->running(); }),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->property("allClosed").toBool(), WaitMs);
        QCOMPARE(bar()->property("closenessLevel").toInt(), 100);

        commands = sim().count(groupCommand);
        tap("openAll");
        QVERIFY(sim().waitFor(groupCommand, WaitMs, commands + 1));
        QCOMPARE(sim().linesStarting(groupCommand).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 0 true").arg(GroupId)});
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return m->isOpened() && !m->running(); }),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->property("allOpened").toBool(), WaitMs);
        QVERIFY(!bar()->property("allClosed").toBool());
    }

    // A mode the bar does not define is logged and sends nothing.
    void undefinedModeIsIgnored()
    {
        const QString groupCommand = QStringLiteral("COMMAND %1 ").arg(GroupId);
        const int commands = sim().count(groupCommand);
        QTest::ignoreMessage(QtDebugMsg, "MechanicsSideBar::newMode() undefined mode: 7");
        QVERIFY(QMetaObject::invokeMethod(bar(), "newMode", Q_ARG(int, 7)));
        // A defined mode afterwards is the next command the building sees.
        QVERIFY(QMetaObject::invokeMethod(bar(), "newMode", Q_ARG(int, 0)));
        QVERIFY(sim().waitFor(groupCommand, WaitMs, commands + 1));
        QCOMPARE(sim().linesStarting(groupCommand).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 4 true").arg(GroupId)});
    }

    // The access group's bar shows while its binding is attached and hides when it is detached.
    void accessBarFollowsItsBinding()
    {
        QObject *accessBar = view()->sideBar(QStringLiteral("AccessGroupSideBar"));
        QVERIFY(accessBar);
        QVERIFY(!accessBar->property("active").toBool());
        Logic::Engineries::Access::AccessObject access(250, QStringLiteral("Entrance"), *logic()->controller());
        QSharedPointer<Logic::Bars::IBar> binding = access.getBar();
        QVERIFY(binding);
        QCOMPARE(binding->resName(), QStringLiteral("AccessGroupSideBar"));
        binding->attach();
        QVERIFY(accessBar->property("active").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QQuickItem *>(accessBar)->isVisible(), WaitMs);
        binding->detach();
        QVERIFY(!accessBar->property("active").toBool());
    }

    // The same room from a file: the bar's close all moves every motor in loopback mode, step by
    // step, and nothing reaches the controller; stop holds them part way.
    void loopbackBarMovesTheMotors()
    {
        QSignalSpy loads(logic(), &Logic::Logic::loadFinished);
        Engine::QmlGlobal::instance()->setProjectFile(m_projectFile);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, WaitMs);
        QVERIFY(GetCoreOptions()->loopback());
        dismissLoadMessage();
        QTRY_VERIFY_WITH_TIMEOUT(group(), WaitMs);
        waitForBar();
        const int commands = sim().count(QStringLiteral("COMMAND"));
        tap("closeAll");
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return m->running(); }), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(motor(CurtainId)->closenessLevel() >= 20, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->property("running").toBool(), WaitMs);
        shoot(QStringLiteral("sidebar-loopback-part-way.png"));
        tap("groupRoll");
        QTRY_VERIFY_WITH_TIMEOUT(allMotors([](MechObject *m) { return !m->running(); }), WaitMs);
        for (quint32 id : Motors)
            QVERIFY(motor(id)->closenessLevel() > 0 && motor(id)->closenessLevel() < 100);
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->property("running").toBool(), WaitMs);
        QCOMPARE(sim().count(QStringLiteral("COMMAND")), commands);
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
    TestMechanicsSideBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mechanics_sidebar.moc"
