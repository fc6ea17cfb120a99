#include "AppTestMain.h"
#include "Engine/Geometry/Surface.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/RootViewSceneHost.h"
#include "Engine/Shell/VrelView.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

// The scene driving the real root view in a real window: a location change hides and restores
// the interface, the navigation opacity follows the collapse, the QML globals hear of the change.
class TestRootViewSceneHost : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        // The coordinator loads the first demo at start; let it finish before testing the view alone.
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        QTest::qWait(600);
    }

    void installedWithTheViewAndFollowsGlw()
    {
        auto *host = dynamic_cast<RootViewSceneHost *>(ISceneHost::get());
        QVERIFY(host);
        QVERIFY(view()->uiSettings());
        const float glw = view()->uiSettings()->property("glw").toFloat();
        QVERIFY(glw > 0);
        QCOMPARE(Surface::defaultContourWidth(), glw);
        QCOMPARE(Surface(0, 3).contourWidth, glw);
    }

    void locationChangeThroughTheView()
    {
        auto *host = dynamic_cast<RootViewSceneHost *>(ISceneHost::get());
        QSharedPointer<VrelProject> project(new VrelProject);
        for (int id : {1, 2}) {
            QSharedPointer<ILocation> loc(new ILocation(QStringLiteral("L%1").arg(id), id));
            Arrangement a;
            a.setAspect(float(id), 0, 10, float(id), 10, 0);
            loc->addArrangement(a);
            loc->setSubLocations(id == 1 ? QVariantList{1} : QVariantList{1, 2});
            project->addLocation(loc);
        }
        project->setRootId(1);
        host->setProject(project);

        QSignalSpy hide(view(), &VrelView::hide);
        QSignalSpy begin(view()->global(), &QmlGlobal::beginLocChange);
        project->setRoot(); // no current location: shown at once
        QCOMPARE(project->current(), 1u);
        QCOMPARE(hide.count(), 1);
        QCOMPARE(hide.takeFirst().at(0).toBool(), false);
        QCOMPARE(begin.count(), 0);

        QList<float> opacities;
        connect(project.data(), &VrelProject::navOpacityChanged, this,
                [&] { opacities << project->navOpacity(); });
        project->changeLocation(2);
        QCOMPARE(begin.count(), 1);
        QCOMPARE(hide.count(), 1);
        QCOMPARE(hide.first().at(0).toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(project->current(), 2u, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(project->navOpacity(), 1.0f, 3000);
        QCOMPARE(hide.count(), 2);
        QCOMPARE(hide.last().at(0).toBool(), false);
        // It went down toward 0 and came back.
        QVERIFY(!opacities.isEmpty());
        QVERIFY(*std::min_element(opacities.begin(), opacities.end()) < 0.3f);
        host->setProject({});
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestRootViewSceneHost)

#include "tst_rootviewscenehost.moc"
