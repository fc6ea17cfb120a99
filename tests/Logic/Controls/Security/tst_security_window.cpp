// Security in the running application: the real window under Xvfb, the app in server mode against
// glent-sim over TCP on a small written project (a fire, a leakage and an intrusion sensor in one
// alarm group), sound through OpenAL Soft into a WAV file. A fire report from the simulator raises
// the event line, the sensor flashes and the alarm loops until the acknowledge control is tapped,
// then the file goes silent; a new project sent while an alarm sounds leaves later alarms audible.
// The intrusion sensor alarms only while armed; the group is armed and disarmed through the real
// PIN pad (a wrong PIN sends nothing), a sensor's own pad arms or disarms as tapped, and a pad whose
// command cannot go out says so. The PIN never appears in the log.
//
// Screenshots are written to <build>/security/.

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Control.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Security/FireSensorControl.h"
#include "Logic/Controls/Security/IntruderSensorControl.h"
#include "Logic/Controls/Security/PinpadDialog.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Security/AlarmObject.h"
#include "Logic/Engineries/Security/FireSensorObject.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Logic/Engineries/Security/LeakageSensorObject.h"
#include "Logic/Logic.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Media/Audio/VrelAudio.h"
#include "SimPeer.h"
#include "System/GlentApp.h"
#include "TestEnv.h"
#include "AppTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent;
using Engine::VrelView;
using Logic::Engineries::Security::AlarmObject;
using Logic::Engineries::Security::FireSensorObject;
using Logic::Engineries::Security::IntruderSensorObject;
using Logic::Engineries::Security::LeakageSensorObject;
using Media::VrelAudio;
using System::GlentApp;
namespace P = Logic::Project;

namespace {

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

constexpr quint32 FireId = 5, LeakId = 6, DoorId = 7, GroupId = 90001;
constexpr int ModelId = 10;
constexpr int WaitMs = 20000;
const char *const Pin = "2580";
constexpr float FireX = -800, LeakX = 0, DoorX = 800;

quint16 &simPort()
{
    static quint16 port = 0;
    return port;
}

QString &wavePath()
{
    static QString path;
    return path;
}

// Every log line of the run, to show that the PIN is never written.
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler &previousHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}
void recordLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    static QMutex mutex;
    {
        QMutexLocker lock(&mutex);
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

// One room from above at a slant: a grey floor, three sensor zones ("Z") and their sign points.
QByteArray project(qint32 projectId)
{
    P::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = projectId;
    p.title = QStringLiteral("Guarded room");
    p.pin = QString::fromLatin1(Pin);
    p.rootLocationId = 1;
    auto device = [](qint32 id, const char *type) {
        auto r = std::make_shared<P::EngineryData>();
        r->id = id;
        r->type = QString::fromLatin1(type);
        r->name = QString::fromLatin1(type);
        return r;
    };
    p.engineries = {device(FireId, "FireSensor"), device(LeakId, "LeakageSensor"), device(DoorId, "IntruderSensor")};
    auto group = std::make_shared<P::EngineryGroup>();
    group->id = GroupId;
    group->kind = QStringLiteral("Alarm");
    group->locationId = 1;
    group->members = {FireId, LeakId, DoorId};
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
    for (const auto &d : {std::make_pair(FireId, FireX), std::make_pair(LeakId, LeakX), std::make_pair(DoorId, DoorX)}) {
        quad(*model, d.second - 300, -300, d.second + 300, 300, 10);
        auto s = std::make_shared<P::Model::Surface>();
        s->start = qint32(model->indices.size()) - 6;
        s->count = 6;
        s->controlId = qint32(d.first);
        s->role = QStringLiteral("Z");
        model->surfaces.push_back(s);
        auto label = std::make_shared<P::Model::Label>();
        label->controlId = qint32(d.first);
        label->position = {d.second, 0, 60};
        model->labels.push_back(label);
    }
    p.models = {model};

    auto root = std::make_shared<P::Location>();
    root->id = 1;
    root->name = QStringLiteral("Room");
    root->path = {1};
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
    for (qint32 id : {FireId, LeakId, DoorId}) {
        auto c = std::make_shared<P::Location::Model::Contol>();
        c->objectId = id;
        c->flag = true;
        shown->controls.push_back(c);
    }
    root->models.push_back(shown);
    p.locations = {root};
    return P::ProjectArchive::pack(P::ProjectWriter::write(p, p.formatNumber));
}

// The sound of a WAV file (16-bit stereo) in slices of `sliceMs`: RMS (0..1) and zero crossings of
// the left channel per slice.
struct Slice
{
    double rms = 0;
    int crossings = 0;
};

QVector<Slice> slices(const QByteArray &file, int sliceMs, int *rate)
{
    QVector<Slice> out;
    int pos = 12, channels = 2;
    *rate = 44100;
    while (pos + 8 <= file.size()) {
        const QByteArray id = file.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + pos + 4);
        if (id == "fmt " && pos + 16 <= file.size()) {
            channels = qFromLittleEndian<quint16>(file.constData() + pos + 10);
            *rate = int(qFromLittleEndian<quint32>(file.constData() + pos + 12));
        }
        if (id == "data") {
            const int frames = int(qMin<qint64>(size, file.size() - pos - 8)) / (2 * channels);
            const auto *s = reinterpret_cast<const qint16 *>(file.constData() + pos + 8);
            const int per = *rate * sliceMs / 1000;
            for (int start = 0; start + per <= frames; start += per) {
                Slice slice;
                double sum = 0;
                for (int i = start; i < start + per; ++i) {
                    const double v = s[i * channels] / 32768.0;
                    sum += v * v;
                    if (i > start && ((s[i * channels] >= 0) != (s[(i - 1) * channels] >= 0)))
                        ++slice.crossings;
                }
                slice.rms = std::sqrt(sum / per);
                out.append(slice);
            }
            break;
        }
        pos += 8 + int(size) + int(size & 1);
    }
    return out;
}

} // namespace

class TestSecurityWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimPeer> m_simPeer;
    QTouchDevice *m_touch = nullptr;
    QString m_projectFile;
    QString m_shots;
    qint32 m_projectId = 4501;

    SimPeer &sim() { return *m_simPeer; }
    bool startSim()
    {
        m_simPeer = std::make_unique<SimPeer>();
        return sim().start({QStringLiteral("--port"), QString::number(simPort()), QStringLiteral("--project"),
                            m_projectFile});
    }
    void writeProject(qint32 id)
    {
        m_projectId = id;
        QFile file(m_projectFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(project(id));
    }

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic() { return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator()); }
    Engine::GlentWindow *window() { return view()->window(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }
    VrelAudio *audio() { return static_cast<VrelAudio *>(view()->audio()); }

    template <class T> T *object(quint32 id)
    {
        auto engineries = logic() ? logic()->engineries() : nullptr;
        if (!engineries)
            return nullptr;
        if (id == GroupId) {
            for (const auto &g : engineries->groupObjects())
                if (g->devId() == id)
                    return qobject_cast<T *>(g.data());
            return nullptr;
        }
        const auto it = engineries->objects().find(int(id));
        return it != engineries->objects().end() ? qobject_cast<T *>(it->second.data()) : nullptr;
    }
    FireSensorObject *fire() { return object<FireSensorObject>(FireId); }
    LeakageSensorObject *leak() { return object<LeakageSensorObject>(LeakId); }
    IntruderSensorObject *door() { return object<IntruderSensorObject>(DoorId); }
    AlarmObject *group() { return object<AlarmObject>(GroupId); }
    template <class T> T *control(quint32 id)
    {
        auto project = view()->project();
        return project ? qobject_cast<T *>(project->control(ModelId, int(id)).data()) : nullptr;
    }

    QQuickItem *eventsBar() { return findItem(window()->contentItem(), QStringLiteral("EventsBar")); }
    int eventLines() { return eventsBar() ? eventsBar()->property("count").toInt() : -1; }
    QQuickItem *pad()
    {
        for (QQuickItem *item : view()->centerBarContainer()->childItems())
            if (item->objectName() == QLatin1String("PinpadBar") && item->isVisible())
                return item;
        return nullptr;
    }
    QPoint centreOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    void tap(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(GlentTest::waitForFrames(window(), 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
    }
    // The acknowledge control of the newest event line (the top one).
    void tapNewestAcknowledge()
    {
        QQuickItem *best = nullptr;
        QList<QQuickItem *> buttons;
        findItems(eventsBar(), QStringLiteral("ackButton"), buttons);
        for (QQuickItem *b : qAsConst(buttons)) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            if (!best || b->mapToScene(QPointF()).y() < best->mapToScene(QPointF()).y())
                best = b;
        }
        QVERIFY2(best, "no acknowledge control to tap");
        tap(best);
    }
    // Waits for the pad to be open and shown whole.
    QQuickItem *openPad()
    {
        QQuickItem *p = nullptr;
        if (!QTest::qWaitFor([&] { return (p = pad()) != nullptr; }, WaitMs))
            return nullptr;
        QTest::qWaitFor([&] { return p->property("state").toString() == QLatin1String("expanded"); }, WaitMs);
        QTest::qWait(1200); // the opening animation
        return p;
    }
    void enterPin(QQuickItem *p, const QString &digits)
    {
        for (const QChar d : digits)
            tap(findItem(p, QStringLiteral("pinKey") + d));
    }
    QPoint toScreen(const QVector3D &pt)
    {
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(pt, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2, mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }
    void shoot(const QString &name)
    {
        GlentTest::waitForFrames(window(), 2);
        window()->grabWindow().save(QDir(m_shots).filePath(name));
    }

    void waitForProject()
    {
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() && logic()->locations()->projectId() == m_projectId,
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(logic()->controller() && logic()->controller()->Connected(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(fire() && fire()->isValid() && door() && door()->isValid(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(group() && group()->isValid(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QQuickItem *dialog = view()->msgDlg();
        if (dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }, 3000)) {
            QTest::qWait(800);
            QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), WaitMs);
        }
        QVERIFY(GlentTest::waitForFrames(window(), 3));
    }

    // Runs `during` with the output going to a fresh WAV file, which is complete when this returns;
    // `clock` measures from the moment the file was opened.
    QVector<Slice> record(const std::function<void(QElapsedTimer &)> &during, int sliceMs)
    {
        audio()->release();
        QFile::remove(wavePath());
        if (!audio()->init())
            return {};
        QElapsedTimer clock;
        clock.start();
        during(clock);
        audio()->release(); // closing the device completes the file
        QFile f(wavePath());
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        audio()->init();
        int rate = 0;
        return slices(bytes, sliceMs, &rate);
    }

private slots:
    void initTestCase()
    {
        m_touch = QTest::createTouchDevice();
        m_shots = GlentTest::binPath(QStringLiteral("../security"));
        QDir().mkpath(m_shots);
        m_projectFile = QDir(m_shots).filePath(QStringLiteral("guarded.vrp"));
        writeProject(4501);
        QVERIFY(startSim());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        waitForProject();
        QVERIFY2(audio() && audio()->isOpen(), "the wave output did not open");
    }

    // Fire from the controller: the event line, the flashing sensor and the alarm, looping (its
    // 880/660 Hz tones keep alternating) until the acknowledge is tapped 3 s later; silence after.
    void fireAlarmLoopsUntilAcknowledged()
    {
        const int linesBefore = eventLines();
        qint64 sounding = 0, acknowledged = 0, end = 0;
        const QVector<Slice> s = record(
            [&](QElapsedTimer &clock) {
                sim().send(QStringLiteral("trigger %1").arg(FireId));
                QTRY_VERIFY_WITH_TIMEOUT(fire()->getAlarm(), WaitMs);
                QTRY_VERIFY_WITH_TIMEOUT(audio()->isPlaying(VrelAudio::Alarm), WaitMs);
                sounding = clock.elapsed();
                QTRY_COMPARE_WITH_TIMEOUT(eventLines(), linesBefore + 1, WaitMs);
                auto *c = control<Logic::Controls::Security::FireSensorControl>(FireId);
                QVERIFY(c && c->blinking());
                QTest::qWait(3000);
                shoot(QStringLiteral("fire-alarm.png"));
                tapNewestAcknowledge();
                QTRY_VERIFY_WITH_TIMEOUT(!audio()->isPlaying(VrelAudio::Alarm), WaitMs);
                acknowledged = clock.elapsed();
                QTest::qWait(1500);
                end = clock.elapsed();
            },
            25);
        QVERIFY2(!s.isEmpty(), "no sound file");
        // The loud span of the file: from the first to the last slice with the alarm in it.
        int first = -1, last = -1;
        for (int i = 0; i < s.size(); ++i) {
            if (s.at(i).rms > 0.05) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        QVERIFY2(first >= 0, "the alarm never sounded");
        const double loudMs = (last - first + 1) * 25.0;
        const double heldMs = double(acknowledged - sounding);
        QVERIFY2(loudMs > heldMs - 800 && loudMs < heldMs + 800,
                 qPrintable(QStringLiteral("loud %1 ms, held %2 ms").arg(loudMs).arg(heldMs)));
        // Inside the loud span the tone keeps changing (each change is one quarter second of the
        // loop); the span is longer than one 3 s loop, so the loop came round again.
        int changes = 0;
        bool high = s.at(first + 2).crossings > 38;
        for (int i = first + 2; i <= last - 2; ++i) {
            if (s.at(i).rms < 0.05)
                QFAIL(qPrintable(QStringLiteral("a gap in the alarm at %1 ms").arg(i * 25)));
            const bool h = s.at(i).crossings > 38;
            if (h != high && s.at(i).crossings != 0) {
                ++changes;
                high = h;
            }
        }
        QVERIFY2(changes >= int(loudMs / 250) - 4, qPrintable(QStringLiteral("%1 tone changes in %2 ms").arg(changes).arg(loudMs)));
        QVERIFY2(loudMs > 3000, qPrintable(QString::number(loudMs)));
        // After the tap: silence to the end of the file.
        const double quietMs = (s.size() - 1 - last) * 25.0;
        QVERIFY2(quietMs > double(end - acknowledged) - 800,
                 qPrintable(QStringLiteral("quiet %1 ms of %2").arg(quietMs).arg(end - acknowledged)));
        QVERIFY(fire()->getAlarm()); // acknowledged, still reported triggered
        sim().send(QStringLiteral("clear %1").arg(FireId));
        QTRY_VERIFY_WITH_TIMEOUT(!fire()->getAlarm(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!control<Logic::Controls::Security::FireSensorControl>(FireId)->blinking(), WaitMs);
    }

    // A new project from the controller while the leakage alarm sounds: the alarm of the sensor that
    // went stops with it, and a later alarm of the new project sounds and can be acknowledged.
    void newProjectDuringAnAlarm()
    {
        sim().send(QStringLiteral("trigger %1").arg(LeakId));
        QTRY_VERIFY_WITH_TIMEOUT(audio()->isPlaying(VrelAudio::Alarm), WaitMs);
        QPointer<LeakageSensorObject> old = leak();
        writeProject(4502);
        QVERIFY(startSim()); // the controller comes back with another project
        waitForProject();
        QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!audio()->isPlaying(VrelAudio::Alarm), WaitMs);

        const QVector<Slice> s = record(
            [&](QElapsedTimer &) {
                sim().send(QStringLiteral("trigger %1").arg(FireId));
                QTRY_VERIFY_WITH_TIMEOUT(audio()->isPlaying(VrelAudio::Alarm), WaitMs);
                QTest::qWait(1500);
                tapNewestAcknowledge();
                QTRY_VERIFY_WITH_TIMEOUT(!audio()->isPlaying(VrelAudio::Alarm), WaitMs);
            },
            25);
        int loud = 0;
        for (const Slice &x : s)
            loud += x.rms > 0.05 ? 1 : 0;
        QVERIFY2(loud * 25 > 1000, qPrintable(QStringLiteral("%1 ms loud").arg(loud * 25)));
        sim().send(QStringLiteral("clear %1").arg(FireId));
        QTRY_VERIFY_WITH_TIMEOUT(!fire()->getAlarm(), WaitMs);
    }

    // Unarmed, a triggered intrusion sensor is quiet. The group is armed through the real pad: a
    // wrong PIN is refused on the pad and sends nothing, the right one sends the group's arm command;
    // the controller's answer arms the sensor, which then alarms when triggered. Disarmed while still
    // triggered, it stops flashing.
    void intruderAlarmsOnlyWhenArmed()
    {
        const int lines = eventLines();
        QVERIFY(!door()->isGuarded());
        sim().send(QStringLiteral("trigger %1").arg(DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(door()->isAlarm(), WaitMs);
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        QCOMPARE(eventLines(), lines);
        QVERIFY(!audio()->isPlaying(VrelAudio::Alarm));
        sim().send(QStringLiteral("clear %1").arg(DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(!door()->isAlarm(), WaitMs);

        const int commands = sim().count(QStringLiteral("COMMAND"));
        group()->guard();
        QQuickItem *p = openPad();
        QVERIFY(p);
        QCOMPARE(group()->pending(), int(AlarmObject::Arm));
        enterPin(p, QStringLiteral("1111"));
        QTRY_VERIFY_WITH_TIMEOUT(!p->property("correctPwd").toBool(), WaitMs);
        QVERIFY(pad());
        // The digits are never shown: the pad's texts hold no digit of what was typed.
        QList<QQuickItem *> texts;
        findItems(p, QString(), texts);
        for (QQuickItem *t : qAsConst(texts))
            if (t->metaObject()->indexOfProperty("text") >= 0 && t->objectName().isEmpty())
                QVERIFY2(!t->property("text").toString().contains(QLatin1String("1111")), qPrintable(t->property("text").toString()));
        shoot(QStringLiteral("pinpad-wrong.png"));
        enterPin(p, QString::fromLatin1(Pin));
        QVERIFY(sim().waitFor(QStringLiteral("COMMAND %1 0 true").arg(GroupId), WaitMs));
        // Only the right PIN's command went out.
        QCOMPARE(sim().linesStarting(QStringLiteral("COMMAND")).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 0 true").arg(GroupId)});
        QTRY_VERIFY_WITH_TIMEOUT(!pad(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(door()->isGuarded() && group()->isGuarded(), WaitMs);

        sim().send(QStringLiteral("trigger %1").arg(DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(audio()->isPlaying(VrelAudio::Alarm), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(eventLines(), lines + 1, WaitMs);
        auto *c = control<Logic::Controls::Security::IntruderSensorControl>(DoorId);
        QVERIFY(c && c->blinking());
        shoot(QStringLiteral("intruder-alarm.png"));
        tapNewestAcknowledge();
        QTRY_VERIFY_WITH_TIMEOUT(!audio()->isPlaying(VrelAudio::Alarm), WaitMs);

        group()->unguard();
        p = openPad();
        QVERIFY(p);
        enterPin(p, QString::fromLatin1(Pin));
        QVERIFY(sim().waitFor(QStringLiteral("COMMAND %1 2 true").arg(GroupId), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!door()->isGuarded() && group()->isUnguarded(), WaitMs);
        QVERIFY(door()->isAlarm());
        QTRY_VERIFY_WITH_TIMEOUT(!c->blinking(), WaitMs);
        sim().send(QStringLiteral("clear %1").arg(DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(!door()->isAlarm(), WaitMs);
    }

    // In the alarm group's exclusive view a tap on the sensor's zone opens its pad; the tap decided
    // "arm" (the sensor was disarmed), so arming by the controller meanwhile does not turn the right
    // PIN into a disarm.
    void sensorPadArmsAsTapped()
    {
        auto *c = control<Logic::Controls::Security::IntruderSensorControl>(DoorId);
        QVERIFY(c);
        QVERIFY(!door()->isGuarded());
        // Taps reach the zone only in the exclusive view.
        QTest::mouseClick(window(), Qt::LeftButton, {}, toScreen({DoorX, 0, 10}));
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        QVERIFY(!pad());
        c->progressState(1, 3, 1.0f);
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        const QPoint zone = toScreen({DoorX, 0, 10});
        QTest::mouseClick(window(), Qt::LeftButton, {}, zone);
        QQuickItem *p = openPad();
        QVERIFY(p);
        shoot(QStringLiteral("sensor-pinpad.png"));
        const int commands = sim().count(QStringLiteral("COMMAND"));
        sim().send(QStringLiteral("set %1 2 bool true").arg(DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(door()->isGuarded(), WaitMs);
        enterPin(p, QString::fromLatin1(Pin));
        QVERIFY(sim().waitFor(QStringLiteral("COMMAND %1").arg(DoorId), WaitMs, 1));
        QCOMPARE(sim().linesStarting(QStringLiteral("COMMAND")).mid(commands),
                 QStringList{QStringLiteral("COMMAND %1 0 true").arg(DoorId)});
        QTRY_VERIFY_WITH_TIMEOUT(!pad(), WaitMs);
        c->progressState(3, 2, 1.0f);
    }

    // With the controller gone the right PIN cannot go out: the pad says so and stays open.
    void padReportsAFailureWhenTheLinkIsDown()
    {
        if (group()->isGuarded())
            group()->unguard();
        else
            group()->guard();
        QQuickItem *p = openPad();
        QVERIFY(p);
        m_simPeer->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!logic()->controller()->Connected(), WaitMs);
        enterPin(p, QString::fromLatin1(Pin));
        QTRY_VERIFY_WITH_TIMEOUT(p->property("linkDown").toBool(), WaitMs);
        QVERIFY(GlentTest::waitForFrames(window(), 5));
        QCOMPARE(pad(), p);
        shoot(QStringLiteral("pinpad-no-link.png"));
        QMetaObject::invokeMethod(p, "close");
        QTRY_VERIFY_WITH_TIMEOUT(!pad(), WaitMs);
    }

    void cleanupTestCase()
    {
        for (const QString &line : qAsConst(logLines()))
            QVERIFY2(!line.contains(QLatin1String(Pin)), qPrintable(line));
    }
};

// The sim's port is known before the application starts, so the first project comes from it; the
// sound goes to a WAV file.
int main(int argc, char **argv)
{
    GlentTest::prepareAppRun();
    previousHandler() = qInstallMessageHandler(&recordLog);
    simPort() = GlentTest::freePort();
    const QString dir = GlentTest::binPath(QStringLiteral("../security"));
    QDir().mkpath(dir);
    wavePath() = QDir(dir).filePath(QStringLiteral("alarm-out.wav"));
    const QString conf = QDir(dir).filePath(QStringLiteral("alsoft.conf"));
    {
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
        f.write("[general]\ndrivers = wave\nsample-type = int16\nfrequency = 44100\nchannels = stereo\n[wave]\nfile = " +
                wavePath().toUtf8() + "\n");
    }
    qputenv("ALSOFT_CONF", conf.toUtf8());
    qunsetenv("ALSOFT_DRIVERS");
    {
        QSettings settings(
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("server"));
        settings.setValue(QStringLiteral("ProjectServerHost"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("ProjectServerPort"), simPort());
    }
    GlentApp app(argc, argv);
    TestSecurityWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_security_window.moc"
