// The camera viewer in the running application against real streams on loopback: GStreamer's RTSP
// server and an MJPEG-over-HTTP server, killed, restarted, frozen and thawed as real cameras are;
// a peer that accepts and never answers; addresses that must not be opened. Texts are the English
// pack's, as the user reads them.
#include "AppTestMain.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "HttpPeer.h"
#include "Media/Video/CameraViewer.h"
#include "Media/Video/DecoderPolicy.h"
#include "Media/Video/VDecStatus.h"
#include "Media/Video/VideoThread.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"
#include "TestEnv.h"
#include "VideoPeer.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QPointer>
#include <QtTest>
#include <memory>

using Vrel::Glent::Engine::CameraViewer;
using Vrel::Glent::System::GlentApp;
using namespace Vrel::Glent::Media;

namespace {

constexpr int Long = 20000; // generous: the machine is shared

// Records every status the viewer reports, with the time it came.
struct StatusLog
{
    explicit StatusLog(CameraViewer *viewer)
    {
        timer.start();
        QObject::connect(viewer, &CameraViewer::statusChanged, viewer, [this, viewer] {
            entries.append({viewer->videoStatus(), timer.elapsed()});
            texts.append(viewer->status());
        });
    }
    QList<qint64> timesOf(int status) const
    {
        QList<qint64> times;
        for (const auto &e : entries) {
            if (e.first == status)
                times.append(e.second);
        }
        return times;
    }
    QElapsedTimer timer;
    QList<QPair<int, qint64>> entries;
    QStringList texts; // the status text at each report
};

} // namespace

class TestCameraViewer : public QObject
{
    Q_OBJECT

    GlentApp *app() { return static_cast<GlentApp *>(qApp); }

    // A viewer inside a backdrop of one colour, over everything else in the application window.
    CameraViewer *makeViewer(int width = 800, int height = 800)
    {
        QQmlComponent component(app()->rootView());
        component.setData("import QtQuick 2.15\nimport Glent 1.0\n"
                          "Rectangle { color: '#123456'; z: 1000\n"
                          "  property alias viewer: v\n"
                          "  CameraViewer { id: v; anchors.fill: parent } }",
                          QUrl());
        auto *box = qobject_cast<QQuickItem *>(component.create());
        if (!box) {
            qWarning() << component.errorString();
            return nullptr;
        }
        box->setSize(QSizeF(width, height));
        box->setParentItem(app()->rootView()->window()->contentItem());
        m_box.reset(box);
        return box->property("viewer").value<CameraViewer *>();
    }

    bool waitPlaying(CameraViewer *viewer, const QSize &size, int timeout = Long)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeout) {
            if (viewer->videoStatus() == VDEC_PLAYING && viewer->frameSize() == size &&
                viewer->framesReceived() > 0)
                return true;
            QTest::qWait(20);
        }
        qWarning() << "waited" << timeout << "ms for playing" << size << "; status" << viewer->videoStatus()
                   << viewer->status() << "size" << viewer->frameSize();
        return false;
    }

    // The viewers among the visual descendants of an item (delegates have no QObject parent there).
    static QList<CameraViewer *> viewersIn(QQuickItem *item)
    {
        QList<CameraViewer *> found;
        for (QQuickItem *child : item->childItems()) {
            if (auto *viewer = qobject_cast<CameraViewer *>(child))
                found.append(viewer);
            found += viewersIn(child);
        }
        return found;
    }

    std::unique_ptr<QQuickItem> m_box;

private slots:
    void initTestCase()
    {
        QVERIFY(app()->rootView()->window());
        app()->rootView()->window()->resize(1280, 900);
        app()->rootView()->window()->show();
        // The start-up building's camera tiles play the local demo source: the viewers of this test
        // are the only pipelines once it is off the view.
        GlentTest::takeOffStartupDemo(app()->rootView());
        QTRY_COMPARE_WITH_TIMEOUT(VideoThread::liveCount(), 0, Long);
    }

    void cleanup()
    {
        m_box.reset();
        // Every pipeline of the test ends by itself once its viewer is gone.
        QTRY_COMPARE_WITH_TIMEOUT(VideoThread::liveCount(), 0, Long);
    }

    void playsRealStreams_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("serverArgs");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QSize>("size");
        QTest::newRow("RTSP MJPEG") << int(VideoPeer::Rtsp) << QStringList() << "Auto" << QSize(640, 480);
        QTest::newRow("RTSP H.264") << int(VideoPeer::Rtsp)
                                    << QStringList{"--codec", "h264", "--size", "320x240"} << "H264"
                                    << QSize(320, 240);
        QTest::newRow("HTTP MJPEG forced")
            << int(VideoPeer::Mjpeg) << QStringList() << "MJPEG" << QSize(640, 480);
        QTest::newRow("HTTP MJPEG probed")
            << int(VideoPeer::Mjpeg) << QStringList() << "Auto" << QSize(640, 480);
        QTest::newRow("HTTP Mxpeg") << int(VideoPeer::Mjpeg) << QStringList{"--raw"} << "Mxpeg"
                                    << QSize(640, 480);
    }

    // Pictures arrive, the viewer reports their size and shows no text.
    void playsRealStreams()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, serverArgs);
        QFETCH(QString, codec);
        QFETCH(QSize, size);
        VideoPeer peer(VideoPeer::Kind(kind), serverArgs);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        QVERIFY(viewer);
        QElapsedTimer t;
        t.start();
        viewer->play(peer.url(), codec);
        QVERIFY(viewer->running());
        QVERIFY(waitPlaying(viewer, size));
        qInfo() << "first picture after" << t.elapsed() << "ms";
        QCOMPARE(viewer->status(), QString());
        const int frames = viewer->framesReceived();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() >= frames + 5, Long);
    }

    void emptyAddressShowsNoVideo()
    {
        CameraViewer *viewer = makeViewer();
        viewer->play(QString(), QStringLiteral("Auto"));
        QCOMPARE(viewer->status(), QStringLiteral("No video"));
        QVERIFY(!viewer->running());
        QCOMPARE(VideoThread::liveCount(), 0);
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << QString("file:///etc/passwd");
        QTest::newRow("plain path") << QString("/etc/passwd");
        QTest::newRow("concat") << QString("concat:/etc/passwd|/etc/hosts");
        QTest::newRow("data") << QString("data:image/jpeg;base64,/9j/");
    }

    // An address that is not a network camera is never handed to the video library.
    void refusedAddresses()
    {
        QFETCH(QString, url);
        CameraViewer *viewer = makeViewer();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("camera address refused"));
        viewer->play(url, QStringLiteral("Auto"));
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Camera is not accessible"), Long);
        QCOMPARE(viewer->videoStatus(), int(VDEC_ERROR_URL));
        QCOMPARE(viewer->frameSize(), QSize());
    }

    // A camera switched off: "not accessible"; switched on: pictures within the next attempts,
    // which come no more often than every 3 s.
    void unreachableCameraComesUp()
    {
        VideoPeer peer(VideoPeer::Rtsp);
        QVERIFY(peer.start());
        peer.kill(); // the port is known and nothing listens on it
        CameraViewer *viewer = makeViewer();
        StatusLog log(viewer);
        viewer->play(peer.url(), QStringLiteral("Auto"));
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Camera is not accessible"), Long);
        QTRY_VERIFY_WITH_TIMEOUT(log.timesOf(VDEC_OPENING).size() >= 2, Long);
        // The attempts after the first failure fail at once: the text on the screen stays as it is.
        const int firstFailure = log.texts.indexOf(QStringLiteral("Camera is not accessible"));
        QVERIFY(firstFailure >= 0);
        for (int i = firstFailure; i < log.texts.size(); ++i)
            QCOMPARE(log.texts.at(i), QStringLiteral("Camera is not accessible"));
        QVERIFY(peer.start());
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        const QList<qint64> opens = log.timesOf(VDEC_OPENING);
        for (int i = 1; i < opens.size(); ++i)
            QVERIFY2(opens[i] - opens[i - 1] >= 1500, // as received: no retry storm
                     qPrintable(QString("attempts %1 ms apart").arg(opens[i] - opens[i - 1])));
    }

    void serverKilledAndRestarted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("RTSP") << int(VideoPeer::Rtsp);
        QTest::newRow("HTTP") << int(VideoPeer::Mjpeg);
    }

    // The disconnect shows as "Stream corrupted"; the stream is opened again once the server is back.
    void serverKilledAndRestarted()
    {
        QFETCH(int, kind);
        VideoPeer peer{VideoPeer::Kind(kind)};
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        viewer->play(peer.url(), QStringLiteral("Auto"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        StatusLog log(viewer);
        peer.kill();
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Stream corrupted"), Long);
        QCOMPARE(viewer->frameSize(), QSize());
        QVERIFY(peer.start());
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        const QList<qint64> opens = log.timesOf(VDEC_OPENING);
        QVERIFY(!opens.isEmpty());
        qInfo() << "corrupted at" << log.timesOf(VDEC_ERROR_CORRUPTED) << "opening at" << opens
                << "playing at" << log.timesOf(VDEC_PLAYING);
        for (int i = 1; i < opens.size(); ++i)
            QVERIFY(opens[i] - opens[i - 1] >= 1500); // as received: no retry storm
    }

    // A server that stops sending is given up after 10 s without holding the GUI thread; once it
    // sends again, the stream is opened anew.
    void stalledServerIsAbandoned()
    {
        VideoPeer peer(VideoPeer::Mjpeg);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        viewer->play(peer.url(), QStringLiteral("MJPEG"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        StatusLog log(viewer);

        // The GUI thread's longest pause while the decoder waits on the frozen server.
        QElapsedTimer beat;
        beat.start();
        qint64 longestGap = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { longestGap = qMax(longestGap, beat.restart()); });
        ticker.start(50);

        peer.freeze();
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Stream corrupted"), 40000);
        const qint64 corruptedAt = log.timesOf(VDEC_ERROR_CORRUPTED).value(0);
        QVERIFY2(corruptedAt >= 9500, qPrintable(QString("given up after %1 ms").arg(corruptedAt)));
        ticker.stop();
        QVERIFY2(longestGap < 2000, qPrintable(QString("GUI thread held %1 ms").arg(longestGap)));
        peer.thaw();
        QVERIFY(waitPlaying(viewer, QSize(640, 480), 40000));
    }

    // A stream played past the RTSP keep-alive goes on without a break.
    void playsPastTheKeepAlive()
    {
        VideoPeer peer(VideoPeer::Rtsp);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        viewer->play(peer.url(), QStringLiteral("Auto"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        StatusLog log(viewer);
        QElapsedTimer t;
        t.start();
        QTest::qWait(int(Vrel::Glent::Media::DecoderPolicy::KeepAliveMs) + 3000);
        const int frames = viewer->framesReceived();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() >= frames + 10, Long);
        QCOMPARE(log.entries.size(), 0);
        QCOMPARE(viewer->videoStatus(), int(VDEC_PLAYING));
    }

    // A peer that accepts and never answers: stopping does not wait for it.
    void silentPeerStopsAtOnce_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("RTSP") << QString("rtsp");
        QTest::newRow("HTTP") << QString("http");
    }

    void silentPeerStopsAtOnce()
    {
        QFETCH(QString, scheme);
        HttpPeer silent;
        QVERIFY(silent.stall());
        CameraViewer *viewer = makeViewer();
        viewer->play(QString("%1://127.0.0.1:%2/cam").arg(scheme).arg(silent.port()), QStringLiteral("Auto"));
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Opening"), Long);
        QTest::qWait(300); // let the attempt get stuck in the peer
        QCOMPARE(VideoThread::liveCount(), 1);
        QElapsedTimer t;
        t.start();
        viewer->stop();
        QVERIFY(!viewer->running());
        QTRY_COMPARE_WITH_TIMEOUT(VideoThread::liveCount(), 0, Long);
        qInfo() << "decoder thread ended" << t.elapsed() << "ms after stop";
        QVERIFY2(t.elapsed() < 5000, "the stuck open was not interrupted");
    }

    // Pausing stops reading; resuming goes on with new pictures.
    void pauseAndResume()
    {
        VideoPeer peer(VideoPeer::Mjpeg);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        viewer->play(peer.url(), QStringLiteral("MJPEG"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        viewer->pause();
        QTest::qWait(500); // pictures already on their way still arrive
        const int paused = viewer->framesReceived();
        GlentTest::FrameWitness witness;
        QVERIFY(witness.waitFrames(60));
        QCOMPARE(viewer->framesReceived(), paused);
        QCOMPARE(viewer->videoStatus(), int(VDEC_PLAYING));
        viewer->resume();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() >= paused + 5, Long);
    }

    // Many quick restarts: the last stream plays and the earlier pipelines all end; none of their
    // late signals touches the last one.
    void manyRestartsLeaveTheLastPlaying()
    {
        VideoPeer peer(VideoPeer::Rtsp);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        for (int i = 0; i < 200; ++i) {
            viewer->play(peer.url(), QStringLiteral("Auto"));
            viewer->stop();
            if (i % 20 == 0)
                QCoreApplication::processEvents();
        }
        viewer->play(peer.url(), QStringLiteral("Auto"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480), 60000));
        QTRY_COMPARE_WITH_TIMEOUT(VideoThread::liveCount(), 1, 60000);
        const int frames = viewer->framesReceived();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() >= frames + 5, Long);
        QCOMPARE(viewer->videoStatus(), int(VDEC_PLAYING));
        QVERIFY(viewer->running());
    }

    // A camera that changes its resolution mid-stream goes on playing at the new size.
    void sizeChangeMidStream()
    {
        VideoPeer peer(VideoPeer::Mjpeg, {"--then", "320x240", "--after", "15"});
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer();
        QSignalSpy sizes(viewer, &CameraViewer::frameSizeChanged);
        viewer->play(peer.url(), QStringLiteral("MJPEG"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        QVERIFY(waitPlaying(viewer, QSize(320, 240)));
        const int frames = viewer->framesReceived();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->framesReceived() >= frames + 5, Long);
        QCOMPARE(viewer->frameSize(), QSize(320, 240));
        QCOMPARE(viewer->status(), QString());
    }

    // On screen: a 640x480 stream in an 800x800 item fills 800x600, centred, with the backdrop
    // showing above and below.
    void letterBoxedOnScreen()
    {
        QQuickWindow *window = app()->rootView()->window();
        if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            GLENT_NEEDS_GL("no OpenGL scene graph");
        VideoPeer peer(VideoPeer::Rtsp);
        QVERIFY(peer.start());
        CameraViewer *viewer = makeViewer(800, 800);
        viewer->play(peer.url(QStringLiteral("camera1")), QStringLiteral("Auto"));
        QVERIFY(waitPlaying(viewer, QSize(640, 480)));
        QCOMPARE(viewer->videoRect(), QRectF(0, 100, 800, 600));
        const QColor backdrop("#123456");
        const auto isBackdrop = [&](const QImage &img, int x, int y) {
            const QColor c = img.pixelColor(x, y);
            return qAbs(c.red() - backdrop.red()) < 6 && qAbs(c.green() - backdrop.green()) < 6 &&
                   qAbs(c.blue() - backdrop.blue()) < 6;
        };
        QImage shot;
        QElapsedTimer t;
        t.start();
        // The picture reaches the screen with a frame after the viewer knew its size.
        while (t.elapsed() < Long) {
            QVERIFY(GlentTest::waitForFrames(window, 2));
            shot = window->grabWindow();
            if (!isBackdrop(shot, 400, 400))
                break;
        }
        const QString path = QDir(QStringLiteral(GLENT_BIN_DIR "/..")).absoluteFilePath("camera-viewer.png");
        shot.save(path);
        qInfo() << "screenshot" << path;
        QCOMPARE(shot.width() >= 800 && shot.height() >= 800, true);
        for (int x : {5, 400, 795}) {
            QVERIFY2(isBackdrop(shot, x, 50), "band above the picture");
            QVERIFY2(isBackdrop(shot, x, 97), "band above the picture");
            QVERIFY2(isBackdrop(shot, x, 703), "band below the picture");
            QVERIFY2(isBackdrop(shot, x, 750), "band below the picture");
        }
        int video = 0;
        for (int y = 103; y < 697; y += 6) {
            for (int x = 3; x < 797; x += 14)
                video += isBackdrop(shot, x, y) ? 0 : 1;
        }
        QVERIFY2(video > 95 * 57 * 95 / 100, qPrintable(QString("%1 picture samples").arg(video)));
    }

    // The full-screen bar of a location's cameras: the current one plays, the others are stopped;
    // stepping to another camera swaps them; closing stops everything.
    void viewerBarPlaysTheCurrentCamera()
    {
        VideoPeer peer(VideoPeer::Rtsp);
        QVERIFY(peer.start());
        auto *view = app()->rootView();
        // The view releases a centre bar once it has closed: the test only looks at it through a
        // guarded pointer.
        QPointer<Vrel::Glent::Engine::ExpandBar> bar =
            view->createExpandBar(QStringLiteral("CameraViewerBar"));
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("CameraViewerBar"));
        QVERIFY(QMetaObject::invokeMethod(bar, "clearCams"));
        for (const QString &name : {QStringLiteral("Gate camera"), QStringLiteral("Garden camera")}) {
            const QString url = peer.url(name.startsWith("Gate") ? "camera1001" : "camera1002");
            QVERIFY(QMetaObject::invokeMethod(bar, "addCam", Q_ARG(QVariant, name), Q_ARG(QVariant, url),
                                              Q_ARG(QVariant, QStringLiteral("Auto"))));
        }
        bar->setProperty("current", 1);
        bar->open();
        const auto guard = qScopeGuard([&] { delete bar.data(); });
        QVERIFY(bar);
        const QList<CameraViewer *> viewers = viewersIn(bar);
        QCOMPARE(viewers.size(), 2);
        CameraViewer *first = viewers[0]->objectName() == "cameraViewer0" ? viewers[0] : viewers[1];
        CameraViewer *second = first == viewers[0] ? viewers[1] : viewers[0];
        QVERIFY(waitPlaying(second, QSize(640, 480)));
        QVERIFY(!first->running());
        QCOMPARE(bar->property("caption").toString(), QStringLiteral("Garden camera"));

        QQuickWindow *window = view->window();
        QTest::qWait(1200); // the opening animation
        QVERIFY(GlentTest::waitForFrames(window, 2));
        const QString path =
            QDir(QStringLiteral(GLENT_BIN_DIR "/..")).absoluteFilePath("camera-viewer-bar.png");
        window->grabWindow().save(path);
        qInfo() << "screenshot" << path;

        bar->setProperty("current", 0);
        QVERIFY(waitPlaying(first, QSize(640, 480)));
        QVERIFY(!second->running());
        const QPointer<CameraViewer> firstViewer = first, secondViewer = second;
        bar->close();
        // Closed, the bar is released with its viewers; either way nothing plays any more.
        QTRY_VERIFY_WITH_TIMEOUT((!firstViewer || !firstViewer->running()) &&
                                     (!secondViewer || !secondViewer->running()),
                                 Long);
        QTRY_VERIFY_WITH_TIMEOUT(!bar, Long);
    }

    // A language switch re-translates the text shown.
    void textFollowsTheLanguage()
    {
        CameraViewer *viewer = makeViewer();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("camera address refused"));
        viewer->play(QStringLiteral("ftp://127.0.0.1/cam"), QStringLiteral("Auto"));
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Camera is not accessible"), Long);
        auto *global = app()->rootView()->global();
        global->setShowKeys(true); // the language pack of keys
        global->setLanguage(global->language());
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("controlCameraStatusErrorUrl"), Long);
        global->setShowKeys(false);
        global->setLanguage(global->language());
        QTRY_COMPARE_WITH_TIMEOUT(viewer->status(), QStringLiteral("Camera is not accessible"), Long);
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestCameraViewer)
#include "tst_cameraviewer.moc"
