/*
 * Runs inside the full application and checks its root view once the coordinator's first demo load
 * has finished: the objects and flags published to the QML context, the navigation bar, the
 * full-screen window, the scale factors taken from the screen's physical height, language and skin
 * switching, and creating and releasing centre bars. It also checks the hand-over from the loading
 * indicator to the message dialog, nesting of centre bars with the away lock, and the project
 * settings stored through the QML global object. Every slot works on the one shared view, so what
 * a slot leaves behind is what the next slot starts from; loopback, navigation nodes, aspect flag
 * and language are put back by the slots that change them.
 */
#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "TestEnv.h"

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

class TestVrelView : public QObject
{
    Q_OBJECT

private:
    // The cast relies on the application object being a GlentApp, which is the type handed to the
    // test main at the end of the file.
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    QVariant ctx(const char *name)
    {
        // QQmlContext gives an invalid QVariant for a name that was never set, so the
        // value<QObject *>() checks below fail rather than crash on a missing property.
        return view()->rootContext()->contextProperty(QString::fromLatin1(name));
    }
    // A key the pack does not have gives an invalid QVariant and so an empty string, which no
    // comparison below expects.
    QString text(const char *key) { return view()->languagePack()->property(key).toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(view()->window());
        // The window must be exposed before anything is grabbed or clicked; the later waits then
        // cover the demo load and the loading indicator.
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        // The coordinator loads the first demo at start; let it finish before testing the view alone.
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        // A view without a loading indicator passes as well as one whose indicator has already
        // been hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        QTest::qWait(600);
    }

    void itemsAndContext()
    {
        QVERIFY(view()->mnemo());
        QVERIFY(view()->msgDlg());
        QVERIFY(view()->progressBar());
        QVERIFY(view()->centerBarContainer());
        QCOMPARE(ctx("mnemo").value<QObject *>(), view()->mnemo());
        QCOMPARE(ctx("dynBarsContainer").value<QObject *>(), view()->centerBarContainer());
        QCOMPARE(ctx("Global").value<QObject *>(), QmlGlobal::instance());
        QCOMPARE(ctx("awayProcessor").value<QObject *>(), view()->awayProcessor());
        QVERIFY(ctx("ui").value<QObject *>());
        QVERIFY(ctx("Skin").value<QObject *>());
        QVERIFY(ctx("uiSettings").value<QObject *>());
        QVERIFY(ctx("netConnected").isValid());
        // Loopback at start: the link counts as connected and demo mode is on.
        QCOMPARE(ctx("vrexConnected").toBool(), true);
        QCOMPARE(ctx("demo").toBool(), true);
        // The "demo" context property follows the loopback option at once in both directions;
        // loopback is switched back on so that the later slots still run without a link.
        Vrel::Glent::GetCoreOptions()->setLoopback(false);
        QCOMPARE(ctx("demo").toBool(), false);
        Vrel::Glent::GetCoreOptions()->setLoopback(true);
        QCOMPARE(ctx("demo").toBool(), true);
        // The navigation bar receives the path and the aspect flag.
        QVERIFY(view()->navigationBar());
        // The current path is kept so that it can be put back after the test values {1, 2} have
        // been checked.
        const QVariant nodes = view()->navigationBar()->property("nodes");
        view()->setNavNodes({1, 2});
        QCOMPARE(view()->navigationBar()->property("nodes").toList(), QVariantList({1, 2}));
        view()->setHasAspect(true);
        QCOMPARE(view()->navigationBar()->property("hasAspects").toBool(), true);
        view()->setNavNodes(nodes.toList());
        view()->setHasAspect(false);
        QVERIFY(view()->groupManager());
        // These two calls are only made here; their effects are not checked.
        view()->clearMessages();
        view()->showDemo(true);
    }

    // The events bar asks to show an object: only engineering objects are answered, with their id.
    void showEngObjForwardsDeviceId()
    {
        // The string-based spy matches the signal by its uint signature; the window side is
        // reached through invokeMethod with a QVariant argument.
        QSignalSpy spy(view(), SIGNAL(showEngObj(uint)));
        // An engineering object with device id 0x1234 must reach the view's signal as exactly that
        // id.
        Vrel::Glent::Logic::Engineries::IEngineeringObject object(0x1234, "Lamp");
        QMetaObject::invokeMethod(view()->window(), "showEngObj",
                                  Q_ARG(QVariant, QVariant::fromValue<QObject *>(&object)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUInt(), 0x1234u);
        QObject plain;
        QMetaObject::invokeMethod(view()->window(), "showEngObj",
                                  Q_ARG(QVariant, QVariant::fromValue<QObject *>(&plain)));
        // Neither a plain QObject nor an empty QVariant is answered, so the count is still the
        // single emission from the engineering object.
        QMetaObject::invokeMethod(view()->window(), "showEngObj", Q_ARG(QVariant, QVariant()));
        QCOMPARE(spy.count(), 1);
    }

    void windowFullScreenInDefaultSkin()
    {
        GlentWindow *w = view()->window();
        QCOMPARE(w->visibility(), QWindow::FullScreen);
        // Full screen here means the window is the primary screen's size and the scene item fills
        // the window, in logical pixels.
        QCOMPARE(w->size(), QGuiApplication::primaryScreen()->size());
        QCOMPARE(view()->mnemo()->size(), QSizeF(w->size()));
        QCOMPARE(view()->mnemo()->background(), QColor("#212121"));
        // The coordinator's demo is on screen by now; without a project the scene item shows its
        // cleared (black) frame.
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        // The project is cleared so that only the scene item's own cleared frame is on screen.
        view()->setProject({});
        const QImage shot = w->grabWindow();
        // grabWindow returns device pixels, hence the size multiplied by the device pixel ratio
        // before comparing.
        QCOMPARE(shot.size(), w->size() * w->devicePixelRatio());
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::black));
    }

    void scaleFactors_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<float>("g");
        QTest::addColumn<float>("f");
        QTest::newRow("30") << 30.0 << 0.275f << 0.375f;
        QTest::newRow("60") << 60.0 << 0.55f << 0.75f;
        QTest::newRow("128") << 128.0 << 1.0f << 1.0f;
        QTest::newRow("194") << 194.0 << 1.35f << 1.075f;
        QTest::newRow("260") << 260.0 << 1.7f << 1.15f;
        QTest::newRow("400") << 400.0 << 1.7f << 1.15f;
    }

    void scaleFactors()
    {
        QFETCH(double, mm);
        QFETCH(float, g);
        QFETCH(float, f);
        float gg = 0, ff = 0;
        VrelView::scaleFactors(mm, gg, ff);
        // Floats are compared within 1e-4; on a failure the message is the value actually
        // computed.
        QVERIFY2(qAbs(gg - g) < 1e-4f, qPrintable(QString::number(gg)));
        QVERIFY2(qAbs(ff - f) < 1e-4f, qPrintable(QString::number(ff)));
    }

    // The published UI settings follow the screen's physical height.
    void uiSettingsFromScreen()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        // H is the physical height in millimetres and P the height in pixels; the geometry scale
        // divides by H, so the screen must report a non-zero physical size.
        const double H = screen->physicalSize().height();
        const double P = screen->size().height();
        QVERIFY(H > 0);
        float g = 0, f = 0;
        VrelView::scaleFactors(H, g, f);
        QObject *s = view()->uiSettings();
        QCOMPARE(UISettings(), s);
        // Example: with H = 128 mm (g = 1) and P = 1080 px, geoScale = 0.0851 * 1080 / 128 =
        // 0.71803, so "b" is int(86.16) = 86 and "aw" is int(861.64) = 861.
        QVERIFY(qAbs(s->property("geoScale").toDouble() - 0.0851 * P / H * g) < 1e-9);
        QVERIFY(qAbs(s->property("fontScale").toDouble() - f) < 1e-6);
        const double geo = s->property("geoScale").toDouble();
        QCOMPARE(s->property("b").toInt(), int(120 * geo));
        QCOMPARE(s->property("aw").toInt(), int(1200 * geo));
        QVERIFY(qAbs(s->property("glw").toDouble() - 3 * geo) < 1e-9);
        QCOMPARE(s->property("mml").toDouble(), 1.5);
        // "lw" is derived from the window, not from the scale: half the window width in integer
        // pixels.
        QCOMPARE(s->property("lw").toInt(), view()->window()->width() / 2);
        const QVariantMap colors = s->property("groupColors").toMap();
        // The group colours are a map keyed by strings, so the entry for group 4 is looked up as
        // "4".
        QCOMPARE(colors.size(), 8);
        QCOMPARE(colors.value("4").value<QColor>(), QColor("#FFD700"));
    }

    void languageSwitch()
    {
        QmlGlobal *global = QmlGlobal::instance();
        // The run starts in English; the texts checked are those of the English pack.
        QCOMPARE(text("applicationMessageProjectLoaded"), QString("Project successfully loaded"));
        QCOMPARE(view()->langString("barPreferencesTabSipItemNone"), QString("None"));
        QCOMPARE(QLocale().language(), QLocale::English);

        QObject *before = view()->languagePack();
        // Developer mode with show-keys replaces the pack object with one whose texts are the keys
        // themselves, which is why the pack pointer must change.
        global->setDevMode(true);
        global->setShowKeys(true);
        QVERIFY(view()->languagePack() != before);
        QCOMPARE(text("applicationMessageProjectLoaded"), QString("applicationMessageProjectLoaded"));
        QCOMPARE(text("controlCameraStatusErrorUrl"), QString("controlCameraStatusErrorUrl"));
        // The QML context is handed the new pack as well, not only the view.
        QCOMPARE(ctx("Langpack").value<QObject *>(), view()->languagePack());
        // The locale still comes from the real pack of the language.
        QCOMPARE(ctx("currentLocale").value<QLocale>().language(), QLocale::English);

        // Leaving developer mode also leaves show-keys and reloads the real texts.
        global->setDevMode(false);
        QCOMPARE(global->showKeys(), false);
        QCOMPARE(text("applicationMessageProjectLoaded"), QString("Project successfully loaded"));

        // A language without a pack of its own falls back to English texts.
        global->setLanguage("xx");
        QVERIFY(view()->languagePack());
        QCOMPARE(text("applicationMessageProjectFailed"), QString("Failed to load project"));
        // English is restored so that later slots read English texts.
        global->setLanguage("en");
        QCOMPARE(global->language(), QString("en"));
    }

    void skinSwitch()
    {
        QObject *skin = view()->skin();
        QSignalSpy changed(view(), &VrelView::skinChanged);
        // A skin file that cannot be loaded leaves the current skin object in place and emits
        // nothing.
        view()->setSkin("qrc:/Skins/NoSuchSkin.qml");
        QCOMPARE(view()->skin(), skin); // a failed skin keeps the previous one
        QCOMPARE(changed.count(), 0);
        view()->setSkin("qrc:/Skins/DefaultData.qml");
        QCOMPARE(changed.count(), 1);
        QVERIFY(view()->skin() != skin);
        // skinSettings() and the view return the same skin object after the switch.
        QCOMPARE(skinSettings(), view()->skin());
        QCOMPARE(view()->skin()->property("applicationBackgroundColor").value<QColor>(), QColor("#212121"));
        QCOMPARE(view()->skin()->property("cb").value<QColor>(), QColor("#212121"));
        QCOMPARE(view()->skin()->property("subgineryWaterColor").value<QColor>(), QColor("#5EC5EA"));
    }

    void bars()
    {
        // Unknown bar names give null from both factories instead of an empty bar.
        QVERIFY(!view()->createBar("NoSuchBar"));
        QVERIFY(!view()->createExpandBar("NoSuchBar"));
        ExpandBar *bar = view()->createExpandBar("MsgDialog");
        QVERIFY(bar);
        // A created bar is parented to the centre bar container and starts hidden until it is
        // opened.
        QCOMPARE(bar->parentItem(), view()->centerBarContainer());
        QCOMPARE(bar->isVisible(), false);
        QPointer<ExpandBar> guard(bar);
        view()->releaseBar(bar);
        // releaseBar does not delete the bar on the spot; the QPointer only turns null once the
        // event loop has run, hence the polling check.
        QTRY_VERIFY(!guard);
    }

    // A closing loading indicator with a message turns into the open message dialog.
    void progressbarSwitchesToMessage()
    {
        ExpandBar *progress = view()->progressBar();
        QQuickItem *dlg = view()->msgDlg();
        QmlGlobal *global = QmlGlobal::instance();
        AwayProcessor *away = view()->awayProcessor();

        view()->showProgressbar(true);
        QCOMPARE(progress->property("state").toString(), QString("expanded"));
        QVERIFY(progress->isVisible());
        QSignalSpy opened(progress, SIGNAL(opened()));
        // The spy is made after showProgressbar(true) but still sees opened(), which comes only
        // once the opening has finished.
        QVERIFY(opened.wait(3000));
        QCOMPARE(global->cExpBar(), progress);
        // While any centre bar is current, the away processor stays locked.
        QVERIFY(away->isLocked()); // no "away" while a centre bar is open

        QSignalSpy progressClosed(progress, SIGNAL(closed()));
        QSignalSpy dlgOpened(dlg, SIGNAL(opened()));
        view()->showProgressbar(false, "Project file is not found");
        // Closing with a message collapses the indicator at once; only after its closed() signal
        // is the dialog expanded and shown with that message.
        QCOMPARE(progress->property("state").toString(), QString("collapsed"));
        QVERIFY(progressClosed.wait(3000));
        QVERIFY(!progress->isVisible());
        QCOMPARE(dlg->property("state").toString(), QString("expanded"));
        QCOMPARE(dlg->property("message").toString(), QString("Project file is not found"));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlgOpened.wait(3000));
        QCOMPARE(global->cExpBar(), dlg);
        // After the hand-over the indicator no longer points at the dialog as its next bar.
        QVERIFY(progress->property("switchTarget").value<QObject *>() == nullptr);

        const QImage shot = view()->window()->grabWindow();
        // The screenshot goes to the parent of the binary directory.
        const QString path =
            QDir(QStringLiteral(GLENT_BIN_DIR "/..")).absoluteFilePath("tst_vrelview-message.png");
        QVERIFY(shot.save(path));
        qInfo() << "screenshot:" << path;
        // The dialog's workspace covers the centre of the screen in the skin's workspace colour.
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2 - 10)).name(),
                 view()->skin()->property("centerExpandBarWorkspace").value<QColor>().name());

        QSignalSpy messageClosed(view(), &VrelView::messageClosed);
        // navClose is the dialog's own close path; the view then signals messageClosed, clears the
        // current bar and lifts the away lock.
        QMetaObject::invokeMethod(dlg, "navClose");
        QVERIFY(messageClosed.wait(3000));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(global->cExpBar(), nullptr);
        QVERIFY(!away->isLocked());
    }

    // A bar opened over another becomes the current one; closing it makes the earlier one current again.
    void nestedCentreBars()
    {
        QmlGlobal *global = QmlGlobal::instance();
        ExpandBar *first = view()->createExpandBar("MsgDialog");
        ExpandBar *second = view()->createExpandBar("MsgDialog");
        QVERIFY(first && second);
        // Closed bars are released by the view.
        QPointer<ExpandBar> firstGuard(first);
        QPointer<ExpandBar> secondGuard(second);
        QSignalSpy firstOpened(first, SIGNAL(opened()));
        QSignalSpy secondOpened(second, SIGNAL(opened()));
        QSignalSpy firstClosed(first, SIGNAL(closed()));
        QSignalSpy secondClosed(second, SIGNAL(closed()));
        first->open();
        QVERIFY(firstOpened.wait(3000));
        QCOMPARE(global->cExpBar(), first);
        second->open();
        QVERIFY(secondOpened.wait(3000));
        // The bar opened last is the current one while both are open.
        QCOMPARE(global->cExpBar(), second);
        second->close();
        QVERIFY(secondClosed.wait(3000));
        QCOMPARE(global->cExpBar(), first);
        QVERIFY(first->isVisible());
        QVERIFY(view()->awayProcessor()->isLocked()); // the first bar is still open

        // The closed second bar is released by the view, while the first bar stays alive and
        // visible underneath.
        QTRY_VERIFY_WITH_TIMEOUT(!secondGuard, 10000);
        QVERIFY(firstGuard && firstGuard->isVisible());
        first->close();
        QVERIFY(firstClosed.wait(3000));
        QCOMPARE(global->cExpBar(), nullptr);
        QVERIFY(!view()->awayProcessor()->isLocked());
        QTRY_VERIFY_WITH_TIMEOUT(!firstGuard, 10000);
    }

    void progressbarWithoutMessageOnlyCloses()
    {
        ExpandBar *progress = view()->progressBar();
        QQuickItem *dlg = view()->msgDlg();
        view()->showProgressbar(true);
        QSignalSpy opened(progress, SIGNAL(opened()));
        QVERIFY(opened.wait(3000));
        QSignalSpy closed(progress, SIGNAL(closed()));
        // An empty message means nothing is queued to open after the indicator collapses.
        view()->showProgressbar(false, QString());
        QVERIFY(closed.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisible(), 10000);
        // Without a message nothing opens after the collapse: still closed a few frames later.
        QVERIFY(GlentTest::waitForFrames(view()->window(), 3));
        // Three frames after the collapse the dialog is still hidden and no centre bar is current.
        QVERIFY(!dlg->isVisible());
        QCOMPARE(QmlGlobal::instance()->cExpBar(), nullptr);
    }

    void showMessage()
    {
        QQuickItem *dlg = view()->msgDlg();
        QSignalSpy opened(dlg, SIGNAL(opened()));
        view()->showMessage("Developer mode on");
        // The message text is set on the dialog straight away, before the opening finishes.
        QCOMPARE(dlg->property("message").toString(), QString("Developer mode on"));
        QVERIFY(opened.wait(3000));
        QSignalSpy closed(view(), &VrelView::messageClosed);
        QMetaObject::invokeMethod(dlg, "navClose");
        QVERIFY(closed.wait(3000));
    }

    void projectSettingsOfGlobal()
    {
        QmlGlobal *g = QmlGlobal::instance();
        QSignalSpy spy(g, &QmlGlobal::projectSettingsChanged);
        // A file URL is stored as a plain local path with the project type "file".
        g->setProjectFile("file:///home/user/p.vrp");
        QCOMPARE(g->projectFile(), QString("/home/user/p.vrp"));
        QCOMPARE(g->projectType(), QString("file"));
        // The scheme's letter case does not matter: a file URL is decoded either way.
        g->setProjectFile("FILE:///home/user/p.vrp");
        QCOMPARE(g->projectFile(), QString("/home/user/p.vrp"));
        // Both calls signal a change, even though the second one stores the same path.
        QCOMPARE(spy.count(), 2);

        // Each setting is stored as it is made; an unknown type still saves language, skin, cursor
        // and AA.
        auto *o = Vrel::Glent::GetCoreOptions();
        QCOMPARE(o->ProjectType(), QString("file"));
        QCOMPARE(o->ProjectFile(), QString("/home/user/p.vrp"));
        // Switching to a server sets the type to "server" and stores host, port and password; the
        // port is read back as an unsigned number.
        g->setProjectServer("10.0.0.2", 4000, "pw");
        QCOMPARE(o->ProjectType(), QString("server"));
        QCOMPARE(o->ProjectServerHost(), QString("10.0.0.2"));
        QCOMPARE(o->ProjectServerPort(), 4000u);
        QCOMPARE(o->ProjectServerPassword(), QString("pw"));
        QVERIFY(g->projectServerPasswordSet());

        // An embedded project keeps its resource path and sets the type to "embedded".
        g->setProjectEmbedded("://Embedded/Project1");
        QCOMPARE(o->ProjectType(), QString("embedded"));
        g->setUseAA(true);
        QCOMPARE(o->useAA(), true);
        g->setShowCursor(Vrel::Glent::System::CoreOptions::CURSOR_HIDDEN);
        QCOMPARE(o->showCursor(), Vrel::Glent::System::CoreOptions::CURSOR_HIDDEN); // written at once
        // Hiding the cursor sets BlankCursor as the application's override cursor; making it
        // visible changes the override to ArrowCursor.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        g->setShowCursor(Vrel::Glent::System::CoreOptions::CURSOR_VISIBLE);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        g->saveSettings();
        QCOMPARE(o->useAA(), true);
        // Anti-aliasing is switched off again and saved, so the stored setting does not stay on
        // after this run.
        g->setUseAA(false);
        g->saveSettings();
    }
};

// The application is built as a GlentApp, which the view() cast at the top depends on.
GLENT_APP_TEST_MAIN(GlentApp, TestVrelView)

#include "tst_vrelview.moc"
