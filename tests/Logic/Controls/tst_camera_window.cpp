// Cameras in the running application: the first demo building with its cameras pointed at a real
// RTSP server on loopback (GStreamer's, started by the test), shown in the real window under Xvfb
// and touched through it. A tap on a camera flies to the camera's own view and opens its viewer bar
// playing; closing the bar flies back. The handling group in front opens the camera wall with every
// camera of the location playing, and the cameras carry labels with their live pictures. The
// dashboard tile of the site's camera plays and opens the camera full screen. Nothing keeps a
// decoder thread once its picture is gone.
//
// Screenshots (camera bar over the scheme, camera wall, labels, widget) are written to
// <build>/cameras/.

#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Control.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Intercom/CameraControl.h"
#include "Logic/Controls/Intercom/CameraWallLauncher.h"
#include "Logic/Gadjets/CameraWidget.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "Logic/Logic.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/Data.h"
#include "Media/Video/CameraViewer.h"
#include "Media/Video/VDecStatus.h"
#include "Media/Video/VideoThread.h"
#include "System/GlentApp.h"
#include "TestEnv.h"
#include "VideoPeer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::CameraViewer;
using Engine::ExpandBar;
using Engine::VrelView;
using Logic::Controls::Intercom::CameraControl;
using Logic::Controls::Intercom::CameraWallLauncher;
using System::GlentApp;
namespace P = Logic::Project;

namespace {

constexpr int WaitMs = 20000;
constexpr int Handling = 3; // group number of cameras and their side bar
constexpr int Expanded = 2, Exclusive = 3;

// The viewers among the visual descendants of an item.
QList<CameraViewer *> viewersIn(QQuickItem *item)
{
    QList<CameraViewer *> found;
    if (!item)
        return found;
    for (QQuickItem *child : item->childItems()) {
        if (auto *viewer = qobject_cast<CameraViewer *>(child))
            found.append(viewer);
        found += viewersIn(child);
    }
    return found;
}

bool playing(const CameraViewer *v)
{
    return v && v->videoStatus() == Media::VDEC_PLAYING && v->framesReceived() > 0 &&
           v->frameSize() == QSize(640, 480);
}

bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1.0f;
}

} // namespace

class TestCameraWindow : public QObject
{
    Q_OBJECT

    VideoPeer m_peer{VideoPeer::Rtsp};
    QTouchDevice *m_touch = nullptr;
    QString m_projectFile;
    QString m_shots;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic() { return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator()); }
    Engine::GlentWindow *window() { return view()->window(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }

    void shoot(const QString &name)
    {
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        const QString path = QDir(m_shots).filePath(name);
        QVERIFY(window()->grabWindow().save(path));
        qInfo() << "screenshot" << path;
    }

    void tap(const QPoint &p)
    {
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
    }

    // The first demo building with every camera playing cameraN from the test's server.
    QByteArray building()
    {
        QFile file(QStringLiteral(":/Embedded/Project1"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const P::ProjectArchive::Result r = P::ProjectArchive::extract(file.readAll());
        if (r.status != P::ProjectArchive::Status::Extracted)
            return {};
        P::Loader loader(r.bytes);
        P::Data data;
        data.load(loader);
        for (const auto &e : data.engineries) {
            if (auto camera = std::dynamic_pointer_cast<P::Camera>(e))
                camera->streamUrl = m_peer.url(QStringLiteral("camera%1").arg(camera->id));
        }
        return P::ProjectArchive::pack(P::ProjectWriter::write(data, data.formatNumber));
    }

    void dismissLoadMessage()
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

    // Shows a location and waits until its view is reached and its cameras are awake.
    void goTo(int location)
    {
        auto project = view()->project();
        QVERIFY(project);
        if (project->currentId() != location) {
            QSignalSpy arrived(project.data(), &Engine::VrelProject::aspectChangeFinished);
            project->changeLocation(location);
            QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 1, WaitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), location, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!CameraControl::locControls().isEmpty(), WaitMs);
        QVERIFY(GlentTest::waitForFrames(window(), 3));
    }

    // The camera controls of a location (in its shown models).
    QList<CameraControl *> camerasOf(int location)
    {
        QList<CameraControl *> found;
        QSharedPointer<Engine::ILocation> l = view()->project()->get(location);
        if (!l)
            return found;
        for (const auto &model : l->models()) {
            for (const auto &c : model->Controls()) {
                if (auto *camera = qobject_cast<CameraControl *>(c.data()))
                    found.append(camera);
            }
        }
        return found;
    }

    // A room of the building with a camera that has its own view.
    int roomWithCamera()
    {
        for (auto it = view()->project()->locations().constBegin(); it != view()->project()->locations().constEnd();
             ++it) {
            if (it.key() < 100)
                continue;
            for (CameraControl *c : camerasOf(it.key())) {
                if (c->hasView())
                    return it.key();
            }
        }
        return -1;
    }

    // Window point of a point of the camera's model as placed now.
    QPoint onScreen(CameraControl *camera, const QVector3D &p)
    {
        const Engine::ModelInfo info = view()->project()->currentArrangement().models.value(camera->ModelId());
        const QVector3D w = p + QVector3D(info.x, info.y, info.z);
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(w, 1.0f)).toVector3DAffine();
        const QPointF item(mnemo()->width() * (n.x() + 1) / 2, mnemo()->height() - mnemo()->height() * (n.y() + 1) / 2);
        return mnemo()->mapToScene(item).toPoint();
    }

    // Where to touch the camera: its body (just under its label point), or along its view cone
    // when the body is out of the picture.
    QPoint touchPoint(CameraControl *camera)
    {
        const Engine::Control *record = camera->control();
        if (!record)
            return {};
        const QVector3D body = record->labelPos - QVector3D(0, 0, 20);
        const QVector3D dir = (camera->cameraView().aspect.center - camera->cameraView().aspect.eye).normalized();
        const QRect inside = QRect(QPoint(0, 0), window()->size()).adjusted(40, 40, -40, -40);
        for (float along : {0.0f, 40.0f, 90.0f, 140.0f}) {
            const QPoint p = onScreen(camera, body + dir * along);
            if (inside.contains(p))
                return p;
        }
        return onScreen(camera, body);
    }

    Engine::EngineryGroup *handlingBar()
    {
        return qobject_cast<Engine::EngineryGroup *>(view()->sideBar(QStringLiteral("HandlingSideBar")));
    }

    void setHandling(int state)
    {
        Engine::EngGroupManager *manager = view()->groupManager();
        QVERIFY(manager && handlingBar());
        // A request during a running animation is dropped: ask until the bar is there.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (handlingBar()->nState() != state)
                    manager->changeState(handlingBar(), state);
                return handlingBar()->nState() == state;
            }(),
            WaitMs);
    }

private slots:
    void initTestCase()
    {
        m_touch = QTest::createTouchDevice();
        m_shots = GlentTest::binPath(QStringLiteral("../cameras"));
        QDir().mkpath(m_shots);
        QVERIFY(window());
        window()->resize(1280, 800);
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(m_peer.start());

        const QByteArray bytes = building();
        QVERIFY(!bytes.isEmpty());
        m_projectFile = QDir(m_shots).filePath(QStringLiteral("cameras.vrp"));
        QFile out(m_projectFile);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();

        QTRY_VERIFY_WITH_TIMEOUT(logic(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QSignalSpy loads(logic(), &Logic::Logic::loadFinished);
        Engine::QmlGlobal::instance()->setProjectFile(m_projectFile);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, WaitMs);
        QCOMPARE(loads.first().first().toBool(), true);
        dismissLoadMessage();
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!CameraControl::locControls().isEmpty(), WaitMs);
        QVERIFY(!CameraControl::locControls().first()->url().startsWith(QLatin1String("rtsp://127.0.0.1:8554/")));
    }

    void cleanup()
    {
        CameraWallLauncher::instance()->forceClose();
        QTRY_VERIFY_WITH_TIMEOUT(!CameraWallLauncher::instance()->wall(), WaitMs);
    }

    // A tap on a camera flies to its view, then its bar opens with the camera playing; closing the bar
    // flies back and leaves no decoder of the bar behind.
    void tapOpensTheCameraAndClosingFliesBack()
    {
        const int room = roomWithCamera();
        QVERIFY(room > 0);
        goTo(room);
        CameraControl *camera = nullptr;
        for (CameraControl *c : camerasOf(room)) {
            if (c->hasView())
                camera = c;
        }
        QVERIFY(camera && CameraControl::locControls().contains(camera));
        const Engine::Aspect before = view()->project()->currentArrangement().aspect;
        // The room's dashboard tile plays too: the threads of this test are counted on top.
        QTest::qWait(500);
        const int threadsBefore = Media::VideoThread::liveCount();

        tap(touchPoint(camera));
        QTRY_VERIFY_WITH_TIMEOUT(camera->bar(), WaitMs);
        QPointer<ExpandBar> bar = camera->bar();
        QVERIFY(camera->flyBack());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->property("state").toString() == "expanded", WaitMs);
        const Engine::Aspect there = view()->project()->currentArrangement().aspect;
        QVERIFY(near(there.eye, camera->cameraView().aspect.eye));
        QVERIFY(near(there.center, camera->cameraView().aspect.center));

        const QList<CameraViewer *> viewers = viewersIn(bar);
        QCOMPARE(viewers.size(), CameraControl::locControls().size());
        const int current = bar->property("current").toInt();
        QCOMPARE(current, CameraControl::locControls().indexOf(camera));
        CameraViewer *shown = nullptr;
        for (CameraViewer *v : viewers) {
            if (v->objectName() == QStringLiteral("cameraViewer%1").arg(current))
                shown = v;
        }
        QVERIFY(shown);
        QTRY_VERIFY_WITH_TIMEOUT(playing(shown), WaitMs);
        QCOMPARE(bar->property("caption").toString(), camera->name());
        QTest::qWait(700); // the content fades in
        shoot(QStringLiteral("camera-bar.png"));

        QPointer<CameraViewer> shownViewer = shown;
        bar->close();
        QTRY_VERIFY_WITH_TIMEOUT(!camera->bar(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(near(view()->project()->currentArrangement().aspect.eye, before.eye) &&
                                     near(view()->project()->currentArrangement().aspect.center, before.center),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!shownViewer || !shownViewer->running(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!bar, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Media::VideoThread::liveCount(), threadsBefore, WaitMs);
    }

    // A location change while the camera's bar is open closes it and does not fly back.
    void locationChangeClosesTheBarWithoutFlyingBack()
    {
        const int room = roomWithCamera();
        goTo(room);
        CameraControl *camera = nullptr;
        for (CameraControl *c : camerasOf(room)) {
            if (c->hasView())
                camera = c;
        }
        QVERIFY(camera);
        camera->OnClick(0);
        QTRY_VERIFY_WITH_TIMEOUT(camera->bar() && camera->bar()->isVisible(), WaitMs);
        QPointer<ExpandBar> bar = camera->bar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->property("state").toString() == "expanded", WaitMs);
        const int site = view()->project()->rootId();
        QSignalSpy arrived(view()->project().data(), &Engine::VrelProject::aspectChangeFinished);
        view()->project()->changeLocation(site);
        QTRY_VERIFY_WITH_TIMEOUT(!bar, WaitMs);
        QVERIFY(!camera->flyBack());
        QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 1, WaitMs);
        QCOMPARE(view()->project()->currentId(), site);
    }

    // The handling group in front opens the camera wall: every camera of the location plays at once;
    // a tap on one opens it full screen over the paused wall. The cameras carry labels with their
    // pictures. Closing the wall stops its decoders.
    void handlingInFrontOpensTheWallAndLabels()
    {
        const int site = view()->project()->rootId();
        goTo(site);
        const int cameras = CameraControl::locControls().size();
        QVERIFY(cameras >= 2);
        QTest::qWait(500);
        const int threadsBefore = Media::VideoThread::liveCount();

        setHandling(Exclusive);
        CameraWallLauncher *launcher = CameraWallLauncher::instance();
        QTRY_VERIFY_WITH_TIMEOUT(launcher->wall() && launcher->wall()->isVisible(), WaitMs);
        QPointer<ExpandBar> wall = launcher->wall();
        QCOMPARE(wall->objectName(), QStringLiteral("CameraWall"));
        QTRY_COMPARE_WITH_TIMEOUT(viewersIn(wall).size(), cameras, WaitMs);
        const QList<CameraViewer *> wallViewers = viewersIn(wall);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(wallViewers.begin(), wallViewers.end(), playing), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(wall->property("state").toString() == "expanded", WaitMs);
        QTest::qWait(700);
        shoot(QStringLiteral("camera-wall.png"));

        // A tap on the second picture: that camera full screen, the wall paused under it.
        CameraViewer *second = nullptr;
        for (CameraViewer *v : wallViewers) {
            if (v->objectName() == QLatin1String("wallViewer1"))
                second = v;
        }
        QVERIFY(second);
        tap(second->mapToScene(QPointF(second->width() / 2, second->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(launcher->viewerBar(), WaitMs);
        QPointer<ExpandBar> full = launcher->viewerBar();
        QCOMPARE(full->property("current").toInt(), 1);
        QVERIFY(wall->property("paused").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(full->property("state").toString() == "expanded", WaitMs);
        for (CameraViewer *v : viewersIn(full)) {
            if (v->objectName() == QLatin1String("cameraViewer1"))
                QTRY_VERIFY_WITH_TIMEOUT(playing(v), WaitMs);
        }
        full->close();
        QTRY_VERIFY_WITH_TIMEOUT(!launcher->viewerBar(), WaitMs);
        QVERIFY(!wall->property("paused").toBool());

        // The labels over the cameras play behind the wall once it is gone.
        wall->close();
        QTRY_VERIFY_WITH_TIMEOUT(!wall, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher->wall(), WaitMs);
        QList<CameraViewer *> labelViewers;
        QTRY_VERIFY_WITH_TIMEOUT((labelViewers = viewersIn(view()->labelsContainer())).size() == cameras, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(labelViewers.begin(), labelViewers.end(), playing), WaitMs);
        QTest::qWait(500);
        shoot(QStringLiteral("camera-labels.png"));

        // Back to the ordinary bars: the labels go, and with them their decoders.
        setHandling(Expanded);
        QTRY_COMPARE_WITH_TIMEOUT(viewersIn(view()->labelsContainer()).size(), 0, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Media::VideoThread::liveCount(), threadsBefore, WaitMs);
    }

    // The site view's dashboard tile plays its camera; a tap opens that camera full screen and the
    // tile plays again when it closes.
    void widgetPlaysAndOpensFullScreen()
    {
        const int site = view()->project()->rootId();
        goTo(site);
        Logic::Gadjets::WidgetsArea *area = view()->widgetsArea();
        QVERIFY(area);
        Logic::Gadjets::CameraWidget *widget = nullptr;
        QQuickItem *tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto widgets = area->widgets();
                const auto tiles = area->tiles();
                for (int i = 0; i < widgets.size(); ++i) {
                    if (auto *w = qobject_cast<Logic::Gadjets::CameraWidget *>(widgets[i].data())) {
                        widget = w;
                        tile = tiles.value(i);
                    }
                }
                return widget && tile;
            }(),
            WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tile->opacity(), 1.0, WaitMs);
        QCOMPARE(tile->property("camName").toString(), widget->title());
        CameraViewer *viewer = viewersIn(tile).value(0);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(playing(viewer), WaitMs);
        shoot(QStringLiteral("camera-widget.png"));

        tap(tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(widget->bar(), WaitMs);
        QPointer<ExpandBar> bar = widget->bar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->property("state").toString() == "expanded", WaitMs);
        const QList<CameraViewer *> full = viewersIn(bar);
        QCOMPARE(full.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(playing(full.first()), WaitMs);
        bar->close();
        QTRY_VERIFY_WITH_TIMEOUT(!widget->bar(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!bar, WaitMs);
        const int frames = viewer->framesReceived();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() > frames + 5, WaitMs);
    }

    // Nothing plays once the building is gone.
    void noDecoderOutlivesTheProject()
    {
        view()->setProject({});
        QTRY_COMPARE_WITH_TIMEOUT(Media::VideoThread::liveCount(), 0, WaitMs);
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestCameraWindow)
#include "tst_camera_window.moc"
