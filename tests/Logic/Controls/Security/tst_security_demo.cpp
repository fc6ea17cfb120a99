// Security on a built-in demo building (Project4, the villa with perimeter security) in loopback
// mode, in the real window under Xvfb: a smoke detector going off (as the demo alert loop sets it
// off) shows its event line and flashing sign; the alarm group is armed through the PIN pad (in
// loopback mode any code is taken) and every intrusion sensor of the villa follows; the demo alert
// loop sets sensors off and puts them all back to rest when it stops.
//
// Screenshots are written to <build>/security/.

#include "AppTestMain.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Security/FireSensorControl.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Logic/Engineries/Security/AlarmObject.h"
#include "Logic/Engineries/Security/FireSensorObject.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Logic/Logic.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::VrelView;
using Logic::Engineries::AlertLoop;
using Logic::Engineries::Security::AlarmObject;
using Logic::Engineries::Security::FireSensorObject;
using Logic::Engineries::Security::IntruderSensorObject;
using System::GlentApp;

namespace {
constexpr int WaitMs = 30000;

// Items below `root` in the visual tree with that object name (delegates made by views and
// repeaters are found through their parent items).
inline void findItems(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            out.append(child);
        findItems(child, name, out);
    }
}
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    findItems(root, name, out);
    return out.isEmpty() ? nullptr : out.first();
}
} // namespace

class TestSecurityDemo : public QObject
{
    Q_OBJECT

    QString m_shots;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic() { return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator()); }
    Engine::GlentWindow *window() { return view()->window(); }
    QQuickItem *eventsBar() { return findItem(window()->contentItem(), QStringLiteral("EventsBar")); }
    int eventLines() { return eventsBar() ? eventsBar()->property("count").toInt() : -1; }
    QQuickItem *pad()
    {
        for (QQuickItem *item : view()->centerBarContainer()->childItems())
            if (item->objectName() == QLatin1String("PinpadBar") && item->isVisible())
                return item;
        return nullptr;
    }
    void tap(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(GlentTest::waitForFrames(window(), 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void shoot(const QString &name)
    {
        GlentTest::waitForFrames(window(), 2);
        window()->grabWindow().save(QDir(m_shots).filePath(name));
    }
    template <class T> QVector<T *> all()
    {
        QVector<T *> out;
        for (const auto &entry : logic()->engineries()->objects())
            if (auto *o = qobject_cast<T *>(entry.second.data()))
                out.append(o);
        return out;
    }
    AlarmObject *group()
    {
        for (const auto &g : logic()->engineries()->groupObjects())
            if (auto *a = qobject_cast<AlarmObject *>(g.data()))
                return a;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_shots = GlentTest::binPath(QStringLiteral("../security"));
        QDir().mkpath(m_shots);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() && logic()->locations()->projectId() == 104, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QVERIFY(group());
        QVERIFY(group()->hasIntruderSensors());
    }

    // The living room's smoke detector goes off: its event line, its flashing sign in the room.
    void smokeDetectorAlarmInTheRoom()
    {
        FireSensorObject *smoke = nullptr;
        for (FireSensorObject *f : all<FireSensorObject>())
            if (f->name() == QLatin1String("Living room smoke detector"))
                smoke = f;
        QVERIFY(smoke);
        auto project = view()->project();
        const int room = project->findLocation(smoke->devId());
        QVERIFY(room >= 0);
        project->changeLocation(room);
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), room, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        const int lines = eventLines();
        smoke->activate(true);
        QTRY_COMPARE_WITH_TIMEOUT(eventLines(), lines + 1, WaitMs);
        Logic::Controls::Security::FireSensorControl *control = nullptr;
        for (auto it = project->currentLocation()->models().constBegin();
             it != project->currentLocation()->models().constEnd(); ++it)
            for (const auto &c : it.value()->Controls())
                if (auto *f = qobject_cast<Logic::Controls::Security::FireSensorControl *>(c.data()))
                    if (f->object() == smoke)
                        control = f;
        QVERIFY(control);
        QVERIFY(control->blinking());
        // Shot while the sign is lit (it flashes in the fire turn).
        QTRY_VERIFY_WITH_TIMEOUT(control->getBlinkValue() > 0.7f, WaitMs);
        shoot(QStringLiteral("project4-alarm.png"));
        smoke->activate(false);
        QTRY_VERIFY_WITH_TIMEOUT(!control->blinking(), WaitMs);
        smoke->kavitate();
    }

    // Arming in loopback mode: the pad takes any four digits and every intrusion sensor is armed.
    void armThroughThePad()
    {
        AlarmObject *g = group();
        QVERIFY(g->isUnguarded());
        g->guard();
        QQuickItem *p = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((p = pad()) != nullptr, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(p->property("state").toString() == QLatin1String("expanded"), WaitMs);
        QTest::qWait(1200);
        for (const char *key : {"pinKey4", "pinKey7"})
            tap(findItem(p, QString::fromLatin1(key)));
        shoot(QStringLiteral("project4-pinpad.png"));
        for (const char *key : {"pinKey0", "pinKey1"})
            tap(findItem(p, QString::fromLatin1(key)));
        QTRY_VERIFY_WITH_TIMEOUT(g->isGuarded() && !g->isUnguarded(), WaitMs);
        for (IntruderSensorObject *s : all<IntruderSensorObject>())
            QVERIFY(s->isGuarded());
        QTRY_VERIFY_WITH_TIMEOUT(!pad(), WaitMs);
    }

    // The demo loop sets armed sensors off one at a time; stopping it puts every sensor to rest.
    void alertLoopSetsSensorsOff()
    {
        const int lines = eventLines();
        AlertLoop *loop = AlertLoop::getPool();
        loop->setInterval(300);
        loop->startAlertLoop();
        QTRY_VERIFY_WITH_TIMEOUT(eventLines() >= lines + 2, WaitMs);
        loop->stopAlertLoop();
        loop->setInterval(AlertLoop::IntervalMs);
        for (IntruderSensorObject *s : all<IntruderSensorObject>())
            QVERIFY(!s->isTriggered());
        for (FireSensorObject *f : all<FireSensorObject>())
            QVERIFY(!f->isTriggered());
        QMetaObject::invokeMethod(eventsBar(), "clear");
    }
};

int main(int argc, char **argv)
{
    GlentTest::prepareAppRun();
    {
        QSettings settings(
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("embedded"));
        settings.setValue(QStringLiteral("EmbeddedProject"), QStringLiteral("://Embedded/Project4"));
    }
    GlentApp app(argc, argv);
    TestSecurityDemo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_security_demo.moc"
