// Door phones in the running application: the real window under Xvfb, a project file with a door
// phone in the scheme, a second door phone and the panel, and glent-sim playing the intercom
// companion service (--protocol 2) over TCP. A call rings (heard in the WAV file OpenAL Soft writes in
// place of a sound card), posts its event line and opens the door-phone bar; the bar's buttons reach
// the service, which answers with the call state; a caller who gives up leaves "Missed call". The
// registration never shows the panel's password (neither in the service's output nor in the panel's
// log), reloads register the new door phones, and a service that goes away is announced once and
// found again by the 10 s retry.
//
// Screenshots are written to <build>/intercom/.

#include "AppTestMain.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/StatusControl.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"
#include "Logic/Controls/Intercom/DoorPhoneControl.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Logic/Logic.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/Panel.h"
#include "SimPeer.h"
#include "Synchronizer/SipVrexManager.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace Vrel::Glent;
using Engine::VrelView;
using Logic::Controls::Intercom::DoorPhoneCallBar;
using Logic::Controls::Intercom::DoorPhoneControl;
using Logic::Engineries::DoorPhoneObject;
using System::GlentApp;
namespace P = Logic::Project;

namespace {

constexpr qint32 GateId = 20, BackDoorId = 21, PanelId = 30, CameraId = 10, GroupId = 900;
constexpr int ModelId = 10;
constexpr int WaitMs = 20000;
const char *const PanelPassword = "s3cret-Pass";

quint16 &simPort()
{
    static quint16 port = 0;
    return port;
}

QString &waveFile()
{
    static QString path;
    return path;
}

// Every message the application logged, to look for the password in.
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}
QMutex &logMutex()
{
    static QMutex m;
    return m;
}
QtMessageHandler &previousHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&logMutex());
        logLines().append(text);
    }
    if (previousHandler())
        previousHandler()(type, context, text);
}

void quad(P::Model &m, float x0, float y0, float x1, float y1, float z)
{
    const quint32 base = quint32(m.vertices.size());
    m.vertices.push_back(P::Model::Vertex{x0, y0, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x1, y0, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x1, y1, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x0, y1, z, 0, 0, 1});
    for (quint32 i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

void surface(P::Model &m, qint32 device, const char *role, float x0, float y0, float x1, float y1, float z)
{
    quad(m, x0, y0, x1, y1, z);
    auto s = std::make_shared<P::Model::Surface>();
    s->start = qint32(m.indices.size()) - 6;
    s->count = 6;
    s->controlId = device;
    s->role = QString::fromLatin1(role);
    m.surfaces.push_back(s);
}

template <class R> std::shared_ptr<R> record(qint32 id, const char *type, const char *name)
{
    auto r = std::make_shared<R>();
    r->id = id;
    r->type = QString::fromLatin1(type);
    r->name = QString::fromLatin1(name);
    return r;
}

// One room with the gate door phone drawn in it (box "F", beam "Z"); the back door phone and the
// panel are not drawn. The gate shows a camera that is not there, the back door has no camera.
QByteArray project()
{
    P::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 4707;
    p.title = QStringLiteral("Intercom");
    p.rootLocationId = 1;
    auto camera = record<P::Camera>(CameraId, "Camera", "Gate camera");
    camera->streamUrl = QStringLiteral("rtsp://127.0.0.1:%1/gate").arg(GlentTest::freePort());
    camera->codec = QStringLiteral("Auto");
    auto gate = record<P::DoorPhone>(GateId, "DoorPhone", "Gate");
    gate->doorPhoneInfo = QStringLiteral("gate");
    auto unlock = std::make_shared<P::DoorPhone::Dtmf>();
    unlock->key = QStringLiteral("Unlock");
    unlock->value = QStringLiteral("#1");
    gate->dtmf.push_back(unlock);
    gate->video = std::make_shared<P::DoorPhone::Video>();
    gate->video->cameraId = CameraId;
    auto back = record<P::DoorPhone>(BackDoorId, "DoorPhone", "Back door");
    back->doorPhoneInfo = QStringLiteral("back");
    auto panel = record<P::Panel>(PanelId, "Panel", "Hall panel");
    panel->panelInfo = QStringLiteral("wall");
    panel->serial = QStringLiteral("SN-1");
    panel->sip = std::make_shared<P::Panel::Sip>();
    panel->sip->sipAddress = QStringLiteral("sip:hall@127.0.0.1");
    panel->sip->sipPassword = QString::fromLatin1(PanelPassword);
    p.engineries = {camera, gate, back, panel};

    auto group = std::make_shared<P::EngineryGroup>();
    group->id = GroupId;
    group->kind = QStringLiteral("Handling");
    group->locationId = 1;
    group->members = {CameraId, GateId, BackDoorId, PanelId};
    p.groups = {group};

    auto model = std::make_shared<P::Model>();
    model->id = ModelId;
    quad(*model, -1500, -900, 1500, 900, 0);
    auto floor = std::make_shared<P::Model::Construction>();
    floor->start = 0;
    floor->count = 6;
    floor->red = floor->green = floor->blue = 0.55;
    floor->alpha = 1.0;
    model->constructions.push_back(floor);
    surface(*model, GateId, "F", -150, -150, 150, 150, 20);
    surface(*model, GateId, "Z", 150, -100, 600, 100, 10);
    p.models = {model};

    auto root = std::make_shared<P::Location>();
    root->id = 1;
    root->name = QStringLiteral("Hall");
    root->path = {1};
    root->engineries = {CameraId, GateId, BackDoorId, PanelId};
    auto view = std::make_shared<P::Location::Arrangement>();
    view->eye = {0, -1400, 2600};
    view->target = {0, 0, 0};
    auto placed = std::make_shared<P::Location::Arrangement::Model>();
    placed->modelId = ModelId;
    placed->visible = true;
    view->models.push_back(placed);
    root->arrangements.push_back(view);
    auto shown = std::make_shared<P::Location::Model>();
    shown->modelId = ModelId;
    auto c = std::make_shared<P::Location::Model::Contol>();
    c->objectId = GateId;
    c->flag = true;
    shown->controls.push_back(c);
    root->models.push_back(shown);
    p.locations = {root};
    return P::ProjectArchive::pack(P::ProjectWriter::write(p, p.formatNumber));
}

// RMS (0..1) of the 16-bit samples OpenAL Soft wrote to the WAV file from byte `from` on (the file
// grows while the device is open; its header is completed only when it closes).
double rmsFrom(qint64 from)
{
    QFile f(waveFile());
    if (!f.open(QIODevice::ReadOnly) || f.size() <= from)
        return -1;
    f.seek(from & ~qint64(3));
    const QByteArray bytes = f.readAll();
    const int count = bytes.size() / 2;
    const auto *s = reinterpret_cast<const qint16 *>(bytes.constData());
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(s[i]) * s[i];
    return count ? std::sqrt(sum / count) / 32768.0 : 0;
}

qint64 waveSize()
{
    return QFileInfo(waveFile()).size();
}

} // namespace

class TestIntercomWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimPeer> m_simPeer;
    QString m_projectFile;
    QString m_shots;

    SimPeer &sim() { return *m_simPeer; }
    bool startSim()
    {
        m_simPeer = std::make_unique<SimPeer>();
        return sim().start({QStringLiteral("--protocol"), QStringLiteral("2"), QStringLiteral("--port"),
                            QString::number(simPort())});
    }

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic() { return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator()); }
    Engine::GlentWindow *window() { return view()->window(); }
    Synchronizer::SipVrexManager &companion() { return logic()->companion(); }

    DoorPhoneObject *phone(qint32 id)
    {
        auto engineries = logic() ? logic()->engineries() : nullptr;
        if (!engineries)
            return nullptr;
        const auto it = engineries->objects().find(id);
        return it != engineries->objects().end() ? qobject_cast<DoorPhoneObject *>(it->second.data()) : nullptr;
    }
    DoorPhoneControl *control()
    {
        auto project = view()->project();
        return project ? qobject_cast<DoorPhoneControl *>(project->control(ModelId, GateId).data()) : nullptr;
    }
    QQuickItem *bar(qint32 id)
    {
        DoorPhoneCallBar *keeper = DoorPhoneCallBar::of(phone(id));
        return keeper ? keeper->bar() : nullptr;
    }
    // Door-phone bars on screen.
    int barsOnScreen()
    {
        int n = 0;
        for (QQuickItem *item : view()->centerBarContainer()->childItems()) {
            if (item->objectName() == QLatin1String("DoorPhoneBar") && item->isVisible())
                ++n;
        }
        return n;
    }
    QQuickItem *eventsBar() { return window()->findChild<QQuickItem *>(QStringLiteral("EventsBar")); }
    int eventLines() { return eventsBar() ? eventsBar()->property("count").toInt() : -1; }
    // Whether a line of the events bar shows `text` (the delegates are found in the item tree).
    static bool showsText(QQuickItem *item, const QString &text)
    {
        if (!item || !item->isVisible())
            return false;
        if (item->property("text").toString() == text)
            return true;
        for (QQuickItem *child : item->childItems()) {
            if (showsText(child, text))
                return true;
        }
        return false;
    }
    // An item below `item` in the item tree (delegates of a repeater are not its QObject children).
    static QQuickItem *itemNamed(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
    bool eventsShow(const QString &text) { return showsText(eventsBar(), text); }
    Engine::StatusControl *doorPhoneButton()
    {
        auto location = logic()->locations() ? logic()->locations()->currentLocation() : nullptr;
        if (!location)
            return nullptr;
        for (const QVariant &v : location->systemControls()) {
            auto *c = qobject_cast<Engine::StatusControl *>(v.value<QObject *>());
            if (c && c->logo().toString().contains(QLatin1String("Intercom/Doorphone")))
                return c;
        }
        return nullptr;
    }
    // Clicks a visible item of the bar by object name, in the real window.
    bool clickInBar(QQuickItem *bar, const char *name)
    {
        QQuickItem *button = bar ? bar->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        if (!button || !QTest::qWaitFor([&] { return button->isVisible() && button->width() > 0; }, WaitMs)) {
            qWarning() << "no visible" << name;
            return false;
        }
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }
    void shoot(const QString &name) { window()->grabWindow().save(QDir(m_shots).filePath(name)); }
    // The loading indicator and a message after it (project loaded, the alert) are closed.
    void dismissMessages()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QQuickItem *dialog = view()->msgDlg();
        if (dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }, 3000)) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->property("state").toString() == QLatin1String("expanded"), WaitMs);
            QTest::qWait(600); // the opening animation
            QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), WaitMs);
        }
    }
    // The bar is fully open (its buttons can be clicked).
    void waitOpen(QQuickItem *b)
    {
        QVERIFY(b);
        QTRY_VERIFY_WITH_TIMEOUT(b->isVisible() && b->property("state").toString() == QLatin1String("expanded"),
                                 WaitMs);
        QTest::qWait(1200); // the width and fade animations
    }
    // A call from the service to the gate, ringing in the panel.
    void ringGate(const QString &caller)
    {
        sim().send(QStringLiteral("call %1 \"%2\"").arg(GateId).arg(caller));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Ringing), WaitMs);
    }

private slots:
    void initTestCase()
    {
        // After the test framework's own handler, which it hands the messages on to.
        previousHandler() = qInstallMessageHandler(captureLog);
        m_shots = GlentTest::binPath(QStringLiteral("../intercom"));
        QDir().mkpath(m_shots);
        QVERIFY(startSim());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() && logic()->locations()->projectId() == 4707,
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(control() && phone(GateId) && phone(BackDoorId), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(companion().Connected(), WaitMs);
        QVERIFY(sim().waitFor(QStringLiteral("REGISTER"), WaitMs));
        dismissMessages();
        QVERIFY(GlentTest::waitForFrames(window(), 3));
    }

    // The registration names the panel's account and the other door phones, never the password: not
    // in the service's output, not in the panel's log (link debug lines on).
    void registrationKeepsThePasswordSecret()
    {
        const QStringList lines = sim().linesStarting(QStringLiteral("REGISTER"));
        QVERIFY(!lines.isEmpty());
        const QString line = lines.last();
        QVERIFY2(line.contains(QStringLiteral("panel=\"sip:hall@127.0.0.1\"")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("password=*** (11 characters)")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("doorphones=[\"Gate\"@\"\" \"Back door\"@\"\"]")), qPrintable(line));
        for (const QString &l : sim().lines())
            QVERIFY2(!l.contains(QLatin1String(PanelPassword)), qPrintable(l));
        QMutexLocker lock(&logMutex());
        QVERIFY(logLines().filter(QStringLiteral("sipConnect")).size() > 0); // the debug lines were on
        for (const QString &l : qAsConst(logLines()))
            QVERIFY2(!l.contains(QLatin1String(PanelPassword)), qPrintable(l));
    }

    // A call rings in the speaker, posts "Call", opens the bar and lights the status button; answer
    // reaches the service, whose state 3 silences the ring and takes the line away; open the door and
    // the microphone reach it too; a second open shows the same bar; closing the bar hangs up.
    void callIsRungAnsweredAndHungUp()
    {
        const qint64 before = waveSize();
        ringGate(QStringLiteral("Courier"));
        QTRY_COMPARE_WITH_TIMEOUT(eventLines(), 1, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(eventsShow(QStringLiteral("Call")), WaitMs); // the line is drawn a frame later
        QTRY_VERIFY_WITH_TIMEOUT(control()->pulsing(), WaitMs);
        QVERIFY(doorPhoneButton());
        QTRY_VERIFY_WITH_TIMEOUT(doorPhoneButton()->active(), WaitMs);
        QQuickItem *b = bar(GateId);
        waitOpen(b);
        QCOMPARE(barsOnScreen(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(rmsFrom(before) > 0.02, WaitMs);
        shoot(QStringLiteral("doorphone-ringing.png"));

        QVERIFY(clickInBar(b, "answerButton"));
        QVERIFY(sim().waitFor(QStringLiteral("ANSWER 20"), WaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Connected), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(eventLines(), 0, WaitMs);
        QVERIFY(!control()->pulsing());
        QTest::qWait(300); // what OpenAL had mixed ahead
        const qint64 silentFrom = waveSize();
        QTest::qWait(1000);
        QVERIFY2(rmsFrom(silentFrom) < 0.005, qPrintable(QString::number(rmsFrom(silentFrom))));

        QVERIFY(clickInBar(b, "openDoorButton"));
        QVERIFY(sim().waitFor(QStringLiteral("DOOR OPEN 20 \"#1\""), WaitMs));
        QVERIFY(clickInBar(b, "muteButton"));
        QVERIFY(sim().waitFor(QStringLiteral("MICROPHONE 20 off"), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(b->property("microphoneMuted").toBool(), WaitMs);
        QTest::qWait(300);
        shoot(QStringLiteral("doorphone-bar-during-call.png"));

        // Asked again (a tap on the door phone in the scheme): the open bar, not a second one.
        control()->OnClick(0);
        phone(GateId)->messageAccepted();
        QCOMPARE(bar(GateId), b);
        QTest::qWait(200);
        QCOMPARE(barsOnScreen(), 1);

        QVERIFY(QMetaObject::invokeMethod(b, "close"));
        QVERIFY(sim().waitFor(QStringLiteral("HANGUP 20"), WaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Idle), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(barsOnScreen(), 0, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!doorPhoneButton()->active(), WaitMs);
    }

    // The caller gives up while it rings: the line says "Missed call", the ring stops; closing the
    // bar afterwards sends no hang-up.
    void callerGivingUpIsAMissedCall()
    {
        ringGate(QStringLiteral("Neighbour"));
        QQuickItem *b = bar(GateId);
        waitOpen(b);
        const int hangUps = sim().count(QStringLiteral("HANGUP"));
        sim().send(QStringLiteral("giveup %1").arg(GateId));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Idle), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(eventsShow(QStringLiteral("Missed call")), WaitMs);
        QCOMPARE(eventLines(), 1);
        QTest::qWait(300);
        const qint64 silentFrom = waveSize();
        QTest::qWait(1000);
        QVERIFY2(rmsFrom(silentFrom) < 0.005, qPrintable(QString::number(rmsFrom(silentFrom))));
        QVERIFY(QMetaObject::invokeMethod(b, "close"));
        QTRY_COMPARE_WITH_TIMEOUT(barsOnScreen(), 0, WaitMs);
        // The next registration is the sign that everything sent before it has arrived.
        const int registrations = sim().count(QStringLiteral("REGISTER"));
        companion().sipConnect();
        QVERIFY(sim().waitFor(QStringLiteral("REGISTER"), WaitMs, registrations + 1));
        QCOMPARE(sim().count(QStringLiteral("HANGUP")), hangUps);
        QMetaObject::invokeMethod(view(), "clearMessages");
    }

    // The handling side bar lists the group's door phones (not the panel) by name; a ringing door
    // phone's row is lit, and a tap on a row opens that door phone's bar.
    void handlingBarListsTheDoorPhones()
    {
        auto *handling = qobject_cast<Engine::EngineryGroup *>(view()->sideBar(QStringLiteral("HandlingSideBar")));
        Engine::EngGroupManager *manager = view()->groupManager();
        QVERIFY(handling && manager);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (handling->nState() != Engine::EngGroupStates::EXPANDED)
                    manager->changeState(handling, Engine::EngGroupStates::EXPANDED);
                return handling->nState() == Engine::EngGroupStates::EXPANDED;
            }(),
            WaitMs);
        auto row = [&](int i) { return itemNamed(handling, QStringLiteral("doorPhoneRow%1").arg(i)); };
        QTRY_VERIFY_WITH_TIMEOUT(row(0) && row(1), WaitMs);
        QVERIFY(!row(2));
        auto name = [&](int i) {
            QQuickItem *label = itemNamed(row(i), QStringLiteral("doorPhoneName"));
            return label ? label->property("text").toString() : QString();
        };
        QCOMPARE(name(0), QStringLiteral("Gate"));
        QCOMPARE(name(1), QStringLiteral("Back door"));
        QVERIFY(!row(0)->property("highlighted").toBool());

        ringGate(QStringLiteral("Postman"));
        QTRY_VERIFY_WITH_TIMEOUT(row(0)->property("highlighted").toBool(), WaitMs);
        QVERIFY(!row(1)->property("highlighted").toBool());
        QQuickItem *gate = bar(GateId);
        waitOpen(gate);
        // Rejected from its bar: the row goes dark with the service's idle state.
        const int hangUps = sim().count(QStringLiteral("HANGUP 20"));
        QVERIFY(clickInBar(gate, "hangUpButton"));
        QVERIFY(sim().waitFor(QStringLiteral("HANGUP 20"), WaitMs, hangUps + 1));
        QTRY_VERIFY_WITH_TIMEOUT(!row(0)->property("highlighted").toBool(), WaitMs);
        QVERIFY(QMetaObject::invokeMethod(gate, "close"));
        QTRY_COMPARE_WITH_TIMEOUT(barsOnScreen(), 0, WaitMs);
        shoot(QStringLiteral("handling-bar.png"));

        QTest::qWait(600); // the bar's width animation
        const QPointF centre = row(1)->mapToScene(QPointF(row(1)->width() / 2, row(1)->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QQuickItem *back = bar(BackDoorId);
        waitOpen(back);
        QCOMPARE(barsOnScreen(), 1);
        QVERIFY(QMetaObject::invokeMethod(back, "close"));
        QTRY_COMPARE_WITH_TIMEOUT(barsOnScreen(), 0, WaitMs);
        manager->changeState(handling, Engine::EngGroupStates::COLLAPSED);
        QMetaObject::invokeMethod(view(), "clearMessages");
    }

    // Two reloads: each registers the project's door phones again, the old objects are gone, and a
    // call and the speaker mute reach the new gate.
    void callsReachTheDoorPhoneOfTheReloadedProject()
    {
        QPointer<DoorPhoneObject> first = phone(GateId);
        for (int reload = 1; reload <= 2; ++reload) {
            const int registrations = sim().count(QStringLiteral("REGISTER"));
            QPointer<DoorPhoneObject> old = phone(GateId);
            view()->global()->setProjectFile(m_projectFile);
            QTRY_VERIFY_WITH_TIMEOUT(old.isNull() && phone(GateId), WaitMs);
            QVERIFY(sim().waitFor(QStringLiteral("REGISTER"), WaitMs, registrations + 1));
            dismissMessages();
        }
        QVERIFY(first.isNull());
        QCOMPARE(DoorPhoneObject::pool().size(), size_t(3)); // two door phones and the panel
        ringGate(QStringLiteral("After reload"));
        sim().send(QStringLiteral("mute true"));
        QTRY_VERIFY_WITH_TIMEOUT(phone(GateId)->speakerMuted() && phone(BackDoorId)->speakerMuted(), WaitMs);
        sim().send(QStringLiteral("giveup %1").arg(GateId));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Idle), WaitMs);
        if (QQuickItem *b = bar(GateId))
            QMetaObject::invokeMethod(b, "close");
        QTRY_COMPARE_WITH_TIMEOUT(barsOnScreen(), 0, WaitMs);
        QMetaObject::invokeMethod(view(), "clearMessages");
    }

    // The service goes away: one alert on screen, retries every 10 s that stay quiet while it is gone,
    // and a new registration within 10 s of its return.
    void lostServiceIsAnnouncedOnceAndFoundAgain()
    {
        QCOMPARE(companion().alertCount(), 0);
        QSignalSpy alerts(&companion(), &Synchronizer::SipVrexManager::alert);
        m_simPeer.reset();
        QTRY_COMPARE_WITH_TIMEOUT(alerts.count(), 1, WaitMs);
        QCOMPARE(alerts.first().first().toString(), QStringLiteral("applicationMessageIntercomLost"));
        QQuickItem *dialog = view()->msgDlg();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), WaitMs);
        QVERIFY2(dialog->property("message").toString().contains(QStringLiteral("door-phone service")),
                 qPrintable(dialog->property("message").toString()));

        // Gone for longer than one retry: the failed retry says nothing more.
        QElapsedTimer gone;
        gone.start();
        QTest::qWait(int(Synchronizer::SipVrexManager::RetryMs) + 1500);
        QCOMPARE(alerts.count(), 1);

        QVERIFY(startSim());
        QElapsedTimer back;
        back.start();
        QVERIFY(sim().waitFor(QStringLiteral("REGISTER"), WaitMs));
        QVERIFY2(back.elapsed() <= qint64(Synchronizer::SipVrexManager::RetryMs) + 2000,
                 qPrintable(QString::number(back.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(companion().Connected(), WaitMs);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(companion().alertCount(), 1);

        // The link works again: a call rings.
        dismissMessages();
        ringGate(QStringLiteral("Back again"));
        sim().send(QStringLiteral("giveup %1").arg(GateId));
        QTRY_COMPARE_WITH_TIMEOUT(phone(GateId)->getState(), int(DoorPhoneObject::Idle), WaitMs);
    }

public:
    explicit TestIntercomWindow(const QString &projectFile) : m_projectFile(projectFile) {}
};

int main(int argc, char **argv)
{
    GlentTest::prepareAppRun();
    simPort() = GlentTest::freePort();
    const QString home = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    QDir().mkpath(home);
    // OpenAL Soft writes what it plays to a WAV file (it reads this once, at the first device).
    waveFile() = QDir(home).filePath(QStringLiteral("intercom-out.wav"));
    QFile::remove(waveFile());
    const QString conf = QDir(home).filePath(QStringLiteral("alsoft.conf"));
    {
        QFile f(conf);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("[general]\ndrivers = wave\nsample-type = int16\nfrequency = 44100\nchannels = stereo\n"
                    "[wave]\nfile = " +
                    waveFile().toUtf8() + "\n");
    }
    qputenv("ALSOFT_CONF", conf.toUtf8());
    qunsetenv("ALSOFT_DRIVERS");
    const QString projectFile = QDir(home).filePath(QStringLiteral("intercom.vrp"));
    {
        QSettings settings(QDir(home).filePath("glent.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("ProjectFile"), projectFile);
        settings.setValue(QStringLiteral("PanelIndex"), 0);
        settings.setValue(QLatin1String(Synchronizer::SipVrexManager::PortKey), simPort());
    }
    QLoggingCategory::setFilterRules(QStringLiteral("glent.link.debug=true"));
    GlentApp app(argc, argv);
    {
        // Read by the first load, which starts once the window is up.
        QFile file(projectFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(project());
    }
    TestIntercomWindow test(projectFile);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_intercom_window.moc"
