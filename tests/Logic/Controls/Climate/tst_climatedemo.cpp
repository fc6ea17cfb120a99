// The climate side bar on the built-in demo buildings, in loopback mode: every location that shows
// temperature zones has the bar of a climate group; on a storey the bar shows the mean of its
// drifting sensors, and made exclusive in the real window it shows the zones with their labels.

#include "AppTestMain.h"
#include "TestEnv.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/ClimateSideBar.h"
#include "Logic/Controls/Climate/TemperatureSensorControl.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "System/GlentApp.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent;
using Engine::QmlGlobal;
using Engine::VrelView;
using Logic::Bars::ClimateSideBar;
using Logic::Controls::Climate::TemperatureSensorControl;

namespace {
// State values passed to the group manager's changeState and compared with
// EngineryGroup::nState(); in the exclusive state the zone labels are checked.
constexpr int Exclusive = 3;
constexpr int Expanded = 2;
} // namespace

class TestClimateDemo : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<System::GlentApp *>(qApp)->rootView(); }
    // Null while the view has no side bar of that name or it is not an EngineryGroup, which is why
    // callers poll it inside QTRY macros.
    Engine::EngineryGroup *bar()
    {
        return qobject_cast<Engine::EngineryGroup *>(view()->sideBar(QStringLiteral("ClimateSideBar")));
    }
    // The state change is requested again on each QTRY retry until nState() reports it. Waiting
    // for the manager's animation to stop lets later property, label and screenshot checks see the
    // settled bar rather than a frame mid-transition.
    void barTo(int state)
    {
        QTRY_VERIFY_WITH_TIMEOUT(bar() && bar()->isVisible(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            (view()->groupManager()->changeState(bar(), state), bar()->nState() == state), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(view()->groupManager()->animation()->state() == QAbstractAnimation::Stopped,
                                 20000);
    }
    // Reloads only when another demo is asked for or no project is loaded; n = 3 selects
    // "://Embedded/Project3". The new project is recognised by its pointer differing from the old
    // one. After that, the progress bar must hide and any visible message dialog is closed so it
    // does not cover the bar.
    void loadDemo(int n)
    {
        const QString name = QStringLiteral("://Embedded/Project%1").arg(n);
        if (QmlGlobal::instance()->projectEmbedded() != name || !view()->project()) {
            auto *old = view()->project().data();
            QmlGlobal::instance()->setProjectEmbedded(name);
            QTRY_VERIFY_WITH_TIMEOUT(view()->project() && view()->project().data() != old, 60000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 30000);
        if (QQuickItem *message = view()->msgDlg()) {
            if (message->isVisible()) {
                QMetaObject::invokeMethod(message, "close");
                QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), 15000);
            }
        }
    }
    // True as soon as any control of any model in the location is a TemperatureSensorControl.
    static bool showsZones(const Engine::ILocation &location)
    {
        for (const auto &model : location.models())
            for (const auto &control : model->Controls())
                if (qobject_cast<TemperatureSensorControl *>(control.data()))
                    return true;
        return false;
    }
    // The first ClimateSideBar among the location's bar bindings, or null when it has none.
    static ClimateSideBar *climateBarOf(const Engine::ILocation &location)
    {
        for (const auto &b : location.bars())
            if (auto *climate = qobject_cast<ClimateSideBar *>(b.data()))
                return climate;
        return nullptr;
    }
    // Does nothing unless GLENT_SCREENSHOTS names a directory. Waiting three frames lets the
    // latest state reach the grabbed image.
    void save(const QString &name)
    {
        const QString dir = qEnvironmentVariable("GLENT_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        GlentTest::waitForFrames(view()->window(), 3);
        view()->window()->grabWindow().save(dir + QLatin1Char('/') + name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        // With no scene node the scene draws nothing, so the run goes through GLENT_NEEDS_GL with
        // that reason.
        if (!view()->mnemo()->node())
            GLENT_NEEDS_GL("the scene item draws nothing here");
    }

    void everyDemo_data()
    {
        QTest::addColumn<int>("building");
        // One row per demo building: Project1 to Project5.
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("Project%d", n) << n;
    }
    void everyDemo()
    {
        QFETCH(int, building);
        loadDemo(building);
        // A failed QTRY inside loadDemo returns only from the helper, so the row stops here
        // instead of testing a project that never loaded.
        if (QTest::currentTestFailed())
            return;
        auto project = view()->project();

        // Wherever temperature zones show, a climate group's bar comes with them.
        QSharedPointer<Engine::ILocation> storey;
        for (const auto &location : project->locations()) {
            if (!location || !showsZones(*location))
                continue;
            QVERIFY2(climateBarOf(*location), qPrintable(location->name()));
            // The storey is the first zone-showing location with exactly two sub-locations; every
            // such location must still carry a climate bar.
            if (!storey && location->subLocations().size() == 2)
                storey = location;
        }
        QVERIFY(storey);

        project->changeLocation(storey->GetId());
        QTRY_COMPARE_WITH_TIMEOUT(project->currentId(), storey->GetId(), 30000);
        // Full control opacity means the location switch has finished and the side bars are
        // attached.
        QTRY_COMPARE_WITH_TIMEOUT(QmlGlobal::instance()->ctrlsOpacity(), 1.0f, 30000);
        ClimateSideBar *binding = climateBarOf(*storey);
        QVERIFY(binding && binding->group());
        barTo(Expanded);
        QVERIFY(bar()->property("active").toBool());
        QVERIFY(bar()->property("hasTemperature").toBool());
        QVERIFY(bar()->property("currentTmpConsistency").toBool());
        const double shown = bar()->property("currentTemperature").toDouble();
        QVERIFY2(std::isfinite(shown) && shown > 4.0 && shown < 36.0, qPrintable(QString::number(shown)));
        // The group keeps Kelvin and the bar shows Celsius: 295.15 K shows 22.0.
        QCOMPARE(shown, binding->group()->temperature() - 273.15);
        if (building == 1)
            save(QStringLiteral("climate-demo1-expanded.png"));

        barTo(Exclusive);
        // Matches labels such as "<b>21.5</b>°C", "+<b>0.4</b>°C" or "<b>-3.0</b>°C": one decimal,
        // bold number, optional leading plus.
        const QRegularExpression text(QStringLiteral("^\\+?<b>-?\\d+\\.\\d</b>°C$"));
        QTRY_VERIFY_WITH_TIMEOUT(!view()->labelsContainer()->labels().isEmpty(), 15000);
        for (Engine::LabelControl *label : view()->labelsContainer()->labels()) {
            const QString t = label->property("text").toString();
            QVERIFY2(text.match(t).hasMatch(), qPrintable(t));
        }
        QVERIFY(bar()->findChild<QQuickItem *>(QStringLiteral("climateFull"))->isVisible());
        if (building == 1) {
            save(QStringLiteral("climate-demo1-exclusive.png"));
            // The extra 1280×800 shot is taken only when screenshots are saved; the pause lets the
            // layout settle after the resize.
            if (!qEnvironmentVariableIsEmpty("GLENT_SCREENSHOTS")) {
                view()->window()->showNormal();
                view()->window()->resize(1280, 800);
                QTRY_COMPARE_WITH_TIMEOUT(view()->window()->width(), 1280, 15000);
                QTest::qWait(1500);
                save(QStringLiteral("climate-demo1-exclusive-1280.png"));
            }
        }
        // Returns the bar to the expanded state before the next building loads.
        barTo(Expanded);
    }
};

GLENT_APP_TEST_MAIN(System::GlentApp, TestClimateDemo)

#include "tst_climatedemo.moc"
