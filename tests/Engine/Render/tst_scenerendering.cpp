// The scene on screen, in the real application window under Xvfb with real GL: pixels of grabbed
// frames for small hand-built scenes, the antialiasing switch and the idle window.
#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Render/Buffers/Fbo.h"
#include "Engine/Render/Buffers/Fbo_MSAA.h"
#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Render/SGMnemoNode.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

namespace {

const QColor BACKGROUND("#212121");
constexpr float LIT = 0.7581754f; // |l0Dir.z|: what a horizontal surface shows of its colour

// Model 1: a 400 x 400 horizontal square at height z (a construction of the given colour), and
// optionally a flat navigation surface (to location 2) just above it.
QSharedPointer<ModelGeometry> square(const QColor &color, bool withNav, float z = 0)
{
    auto g = QSharedPointer<ModelGeometry>::create();
    const float h = 200;
    for (int layer = 0; layer < 2; ++layer) {
        const float zz = z + layer * 5;
        g->vertices << Vertex(-h, -h, zz, 0, 0, 1) << Vertex(h, -h, zz, 0, 0, 1) << Vertex(h, h, zz, 0, 0, 1)
                    << Vertex(-h, h, zz, 0, 0, 1);
        const unsigned b = unsigned(layer * 4);
        g->indices << b << b + 1 << b + 2 << b << b + 2 << b + 3;
    }
    g->addConstruction(0, 6, color.redF(), color.greenF(), color.blueF(), color.alphaF());
    if (withNav)
        g->addNavSurface(6, 6, 2.0);
    g->extractSurfaces();
    return g;
}

struct Scene
{
    QSharedPointer<VrelProject> project;
    QSharedPointer<ModelGeometry> geometry;
};

Scene makeScene(const QColor &color, bool visible, bool withNav = false)
{
    Scene s;
    s.project = QSharedPointer<VrelProject>::create();
    s.geometry = square(color, withNav);
    s.project->addGeometry(1, s.geometry);
    auto loc = QSharedPointer<ILocation>::create(QStringLiteral("Room"), 1);
    Arrangement arr;
    arr.setAspect(0, -700, 700, 0, 0, 0);
    arr.addModelInfo(1, 0, 0, 0, visible);
    loc->addArrangement(arr);
    loc->addModel(1, QSharedPointer<IModel>::create(1, s.geometry));
    s.project->addLocation(loc);
    s.project->setCurrent(1);
    if (withNav)
        s.geometry->navSurfaces[2].enabled = true;
    return s;
}

bool near(const QColor &a, const QColor &b, int tol)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol &&
           qAbs(a.blue() - b.blue()) <= tol;
}

QColor lit(const QColor &c)
{
    return QColor(qRound(c.red() * LIT), qRound(c.green() * LIT), qRound(c.blue() * LIT));
}

} // namespace

class TestSceneRendering : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Mnemo *mnemo() { return view()->mnemo(); }
    GlentWindow *window() { return view()->window(); }

    QImage grab()
    {
        QImage img = window()->grabWindow();
        return img.convertToFormat(QImage::Format_RGB32);
    }
    QColor centre(const QImage &img) { return img.pixelColor(img.width() / 2, img.height() / 2); }
    QColor corner(const QImage &img) { return img.pixelColor(2, 2); }

    void show(const Scene &s)
    {
        mnemo()->setProject(s.project);
        QTRY_VERIFY(mnemo()->node());
    }

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view());
        if (QTest::currentTestFailed())
            return;
        // The small scenes here are never too slow to multisample (a loaded machine included).
        SGMnemoFrame3D::setSampleBudgetMs(1e6);
    }

    void cleanup() { mnemo()->setProject({}); }

    void noProjectIsBlack()
    {
        const QImage img = grab();
        QCOMPARE(centre(img), QColor(Qt::black));
        QCOMPARE(corner(img), QColor(Qt::black));
    }

    void projectWithoutGeometryIsBlackWithVignette()
    {
        auto project = QSharedPointer<VrelProject>::create();
        auto loc = QSharedPointer<ILocation>::create(QStringLiteral("Empty"), 1);
        Arrangement arr;
        arr.setAspect(0, -700, 700, 0, 0, 0);
        loc->addArrangement(arr);
        project->addLocation(loc);
        project->setCurrent(1);
        mnemo()->setProject(project);
        const QImage img = grab();
        QCOMPARE(centre(img), QColor(Qt::black));
        QCOMPARE(corner(img), QColor(Qt::black));
    }

    void hiddenModelGivesBackgroundWithVignette()
    {
        const Scene s = makeScene(QColor(200, 100, 50), false);
        show(s);
        const QImage img = grab();
        // The model's alpha is 0: nothing of it, only the background, darkened toward the corners.
        QVERIFY2(near(centre(img), BACKGROUND, 1), qPrintable(centre(img).name()));
        QVERIFY2(near(corner(img), Qt::black, 2), qPrintable(corner(img).name()));
        // Halfway along the top edge the vignette covers about 0.71.
        const QColor edge = img.pixelColor(img.width() / 2, 0);
        QVERIFY(edge.red() > 2 && edge.red() < BACKGROUND.red());
    }

    void litConstructionShowsItsColour_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("orange") << QColor(200, 100, 50);
        QTest::newRow("white") << QColor(255, 255, 255);
        QTest::newRow("blue") << QColor(20, 60, 240);
    }

    void litConstructionShowsItsColour()
    {
        QFETCH(QColor, color);
        const Scene s = makeScene(color, true);
        show(s);
        const QImage img = grab();
        QVERIFY2(near(centre(img), lit(color), 3),
                 qPrintable(centre(img).name() + " expected " + lit(color).name()));
        QVERIFY2(near(corner(img), Qt::black, 2), qPrintable(corner(img).name()));
    }

    void eachModelIsDrawnOverTheOnesBefore_data()
    {
        QTest::addColumn<QVector3D>("farOffset");
        QTest::newRow("overlapping") << QVector3D(0, 0, -150);
        // The later model reaches past the earlier one's side: it is still drawn over it where they
        // meet, and whole beside it.
        QTest::newRow("shifted") << QVector3D(150, 0, -150);
    }

    void eachModelIsDrawnOverTheOnesBefore()
    {
        QFETCH(QVector3D, farOffset);
        // Model 1 red, model 2 blue and farther from the eye, drawn after model 1: blue where it
        // lies, hidden or not.
        auto project = QSharedPointer<VrelProject>::create();
        const QSharedPointer<ModelGeometry> red = square(QColor(255, 0, 0), false);
        const QSharedPointer<ModelGeometry> blue = square(QColor(0, 0, 255), false);
        project->addGeometry(1, red);
        project->addGeometry(2, blue);
        auto loc = QSharedPointer<ILocation>::create(QStringLiteral("Room"), 1);
        Arrangement arr;
        arr.setAspect(0, -700, 700, 0, 0, 0);
        arr.addModelInfo(1, 0, 0, 0, true);
        arr.addModelInfo(2, farOffset.x(), farOffset.y(), farOffset.z(), true);
        loc->addArrangement(arr);
        loc->addModel(1, QSharedPointer<IModel>::create(1, red));
        loc->addModel(2, QSharedPointer<IModel>::create(2, blue));
        project->addLocation(loc);
        project->setCurrent(1);
        mnemo()->setProject(project);
        QTRY_VERIFY(mnemo()->node());
        const QImage img = grab();
        const QMatrix4x4 pv = mnemo()->projectionMatrix() * mnemo()->viewMatrix();
        const auto at = [&](const QVector3D &p) {
            const QVector3D n = pv.map(p);
            return img.pixelColor(int((n.x() + 1) / 2 * (img.width() - 1)),
                                  int((1 - n.y()) / 2 * (img.height() - 1)));
        };
        // Away from the centre the vignette darkens the colours a little.
        for (const QVector3D &p : {QVector3D(0, 0, 5), QVector3D(-150, -150, 5), QVector3D(150, 150, 5)}) {
            const QColor c = at(p + farOffset);
            QVERIFY2(c.blue() > 150 && c.red() < 8 && c.green() < 8, qPrintable(c.name() + " is not blue"));
        }
        const QColor side = at(QVector3D(-180, 0, 5)); // model 1 only
        if (farOffset.x() > 0)
            QVERIFY2(side.red() > 150 && side.blue() < 8, qPrintable(side.name() + " is not red"));
    }

    void translucentModelBlendsOverBackground()
    {
        Scene s = makeScene(QColor(255, 255, 255), true);
        Arrangement arr = s.project->currentArrangement();
        arr.models[1].alpha = 0.5f;
        s.project->setCurrentArrangement(arr);
        show(s);
        const QImage img = grab();
        const int expected = qRound(0.5 * 255 * LIT + 0.5 * BACKGROUND.red());
        QVERIFY2(qAbs(centre(img).red() - expected) <= 4, qPrintable(centre(img).name()));
    }

    void navigationOpacity()
    {
        QObject *skin = skinSettings();
        QVERIFY(skin);
        const QVariant oldNav = skin->property("navSurfaceColor");
        skin->setProperty("navSurfaceColor", QColor(0, 255, 0));
        mnemo()->updateSkin();

        // The construction is hidden by giving it alpha 0; the navigation surface is all there is.
        Scene s = makeScene(QColor(255, 0, 0, 0), true, true);
        QVERIFY(s.geometry->navSurfaces[2].flat);
        show(s);
        QImage img = grab();
        QVERIFY2(centre(img).green() > 180 && centre(img).red() < 5, qPrintable(centre(img).name()));

        s.project->setNavOpacity(0.0f);
        img = grab();
        QVERIFY2(near(centre(img), BACKGROUND, 1), qPrintable(centre(img).name()));

        // Shown from the room it leads to, only that room's surface is drawn: here the owner
        // model is hidden in the arrangement, so the enabled flat surfaces are drawn again.
        s.project->setNavOpacity(1.0f);
        s.geometry->navSurfaces[2].enabled = false;
        img = grab();
        QVERIFY2(near(centre(img), BACKGROUND, 1), qPrintable(centre(img).name()));

        skin->setProperty("navSurfaceColor", oldNav);
        mnemo()->updateSkin();
    }

    void antialiasingSwitchesTheFrameBuffer()
    {
        const Scene s = makeScene(QColor(200, 100, 50), true);
        show(s);
        const QImage plain = grab();
        QVERIFY(dynamic_cast<Fbo *>(mnemo()->node()->frame()->frameBuffer()));
        // The renderer found multisampling in the GL and reported it to the globals' thread.
        QTRY_VERIFY_WITH_TIMEOUT(QmlGlobal::instance()->hasAA(), 10000);
        QmlGlobal::instance()->setUseAA(true);
        QImage img = grab();
        QTRY_VERIFY(dynamic_cast<Fbo_MSAA *>(mnemo()->node()->frame()->frameBuffer()));
        img = grab();
        QVERIFY2(near(centre(img), lit(QColor(200, 100, 50)), 3), qPrintable(centre(img).name()));
        // The vignette darkens the multisampled frame as it darkens the plain one.
        for (const QPoint &p : {QPoint(img.width() / 2, 0), QPoint(img.width() / 8, img.height() / 8),
                                QPoint(img.width() - 3, img.height() / 2)}) {
            QVERIFY2(near(img.pixelColor(p), plain.pixelColor(p), 2),
                     qPrintable(img.pixelColor(p).name() + " plain " + plain.pixelColor(p).name()));
        }
        QmlGlobal::instance()->setUseAA(false);
        grab();
        QTRY_VERIFY(dynamic_cast<Fbo *>(mnemo()->node()->frame()->frameBuffer()));
        img = grab();
        QVERIFY2(near(centre(img), lit(QColor(200, 100, 50)), 3), qPrintable(centre(img).name()));
    }

    void slowMultisampledFramesDropSamples()
    {
        const Scene s = makeScene(QColor(200, 100, 50), true);
        show(s);
        QTRY_VERIFY_WITH_TIMEOUT(QmlGlobal::instance()->hasAA(), 10000);
        // A budget no frame meets: the first multisampled frame is timed and found too slow, and
        // the buffer is replaced by one with fewer samples, timed again, until none are left.
        QTest::ignoreMessage(
            QtInfoMsg, QRegularExpression("^Antialiasing: a frame took [0-9.]+ ms with [0-9]+ samples, "
                                          "more than the 0.0 ms .* drawing (with [0-9]+ samples|without "
                                          "multisampling) from now on$"));
        SGMnemoFrame3D::setSampleBudgetMs(0.001);
        QSignalSpy chosen(mnemo()->node()->frame(), &SGMnemoFrame3D::redrawWanted);
        QmlGlobal::instance()->setUseAA(true);
        QTRY_VERIFY_WITH_TIMEOUT(chosen.count() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<Fbo *>(mnemo()->node()->frame()->frameBuffer()), 20000);
        QImage img = grab();
        QVERIFY2(near(centre(img), lit(QColor(200, 100, 50)), 3), qPrintable(centre(img).name()));
        QCOMPARE(mnemo()->node()->frame()->frameBuffer()->samples(), 0);

        // Switched off and on again, the choice starts over.
        SGMnemoFrame3D::setSampleBudgetMs(1e6);
        QmlGlobal::instance()->setUseAA(false);
        grab();
        QmlGlobal::instance()->setUseAA(true);
        grab();
        QTRY_VERIFY(dynamic_cast<Fbo_MSAA *>(mnemo()->node()->frame()->frameBuffer()));
        QVERIFY(mnemo()->node()->frame()->frameBuffer()->samples() > 0);
        QmlGlobal::instance()->setUseAA(false);
        grab();
        QTRY_VERIFY(dynamic_cast<Fbo *>(mnemo()->node()->frame()->frameBuffer()));
    }

    void controlColoursFollowTheSkin()
    {
        using namespace Vrel::Glent::Logic::Controls;
        IEngineeringControl3D::updateControlsColors();
        QCOMPARE(SWITCHING_LIGHT_STATE_ON, QColor(255, 216, 0));
        QCOMPARE(CAMERA_BEAM, QColor(0xFF, 0x86, 0xAC, 0x88));
        QCOMPARE(FIRESENSOR_BORDER, QColor(0, 0, 0, 0));
        QObject *skin = skinSettings();
        const QVariant old = skin->property("engineryDimmingLightFillColor");
        skin->setProperty("engineryDimmingLightFillColor", QStringLiteral("#102030"));
        QCOMPARE(IEngineeringControl3D::controlColor("engineryDimmingLightFillColor"),
                 QColor(0x10, 0x20, 0x30));
        QVERIFY(!IEngineeringControl3D::controlColor("noSuchKey").isValid());
        skin->setProperty("engineryDimmingLightFillColor", old);
        resetControlsColors();
    }

    void idleWindowProducesNoFrames()
    {
        const Scene s = makeScene(QColor(200, 100, 50), true);
        GlentTest::FrameWitness witness;
        show(s);
        // The change is drawn, and whatever it set moving comes to rest: 30 frames of the witness
        // without a frame of the scene (a scene that keeps drawing never gets there).
        QVERIFY(GlentTest::waitForFrames(window()));
        QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
        int rounds = 0;
        do {
            frames.clear();
            QVERIFY2(++rounds < 40, "the window kept drawing");
            QVERIFY2(witness.waitFrames(30), "the witness window stopped drawing");
        } while (frames.count() > 0);
        // Idle: no frame at all while the witness draws another 90.
        QVERIFY(witness.waitFrames(90));
        QCOMPARE(frames.count(), 0);
        // A change produces a frame again.
        mnemo()->Update();
        QVERIFY(frames.wait(10000));
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestSceneRendering)

#include "tst_scenerendering.moc"
