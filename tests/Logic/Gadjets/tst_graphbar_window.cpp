// The history charts in the real window on the loopback demo building: the graph bar opened through
// the root view's graphRequested shows the sensor's history and its live value (step and polygonal
// styles), its "Real time" button jumps back to the newest data, and a chart tile on the dashboard
// shows the same history and hands its feed to the graph bar while that is open. Screenshots go to
// build/testhome/ (graphbar-step.png, graphbar-polygonal.png, chart-widget.png).
#include "AppTestMain.h"
#include "Engine/Charts/Chart.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Charts/ChartDataSource.h"
#include "Logic/Engineries/Charts/ChartFeeders.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Gadjets/ChartWidget.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace Vrel::Glent;
using Engine::ExpandBar;
using Engine::QmlGlobal;
using Engine::VrelView;
using Engine::Charts::Chart;
using Logic::Engineries::ChartDataSource;
using Logic::Engineries::Climate::TemperatureSensorObject;
using Logic::Gadjets::ChartWidget;

// The slots run in order and share m_sensor, which initTestCase picks from the loaded demo
// project. graphBarShowsHistory ends with its bar closed and the feeder released, so chartTile can
// expect the feeder to attach to the tile's chart at once.
class TestGraphBarWindow : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<System::GlentApp *>(qApp)->rootView(); }

    QImage grab()
    {
        // Three rendered frames let recent property changes reach the screen before the grab;
        // RGB32 fixes the pixel format that lineCount compares against.
        GlentTest::waitForFrames(view()->window(), 3);
        return view()->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    void save(const QImage &image, const QString &name)
    {
        // binPath("x") only supplies the binary directory; the file goes to the testhome directory
        // beside it. A failed QVERIFY here returns from save only, but still marks the test
        // failed.
        const QString path = QFileInfo(GlentTest::binPath("x")).dir().filePath("../testhome/" + name);
        QVERIFY(image.save(path));
        qInfo().noquote() << "screenshot:" << QFileInfo(path).canonicalFilePath();
    }

    // Pixels of the series' line colour inside an item.
    static int lineCount(const QImage &image, QQuickItem *item, const QColor &line)
    {
        // The item's rectangle in scene coordinates, clipped to the image so pixelColor is never
        // asked for a point outside it. A pixel counts when each channel is within 23 of the line
        // colour: against (0,120,255), (20,100,240) counts and (30,120,255) does not.
        const QRect r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect() & image.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - line.red()) < 24 && std::abs(c.green() - line.green()) < 24 &&
                    std::abs(c.blue() - line.blue()) < 24)
                    ++n;
            }
        return n;
    }

    // The open graph bar: a visual descendant of the window's content named "GraphBar".
    static ExpandBar *findBar(QQuickItem *item)
    {
        // Depth-first over visual children, so the first ExpandBar named GraphBar in child order
        // wins. It gives null when no bar is open, so callers can poll it.
        if (auto *bar = qobject_cast<ExpandBar *>(item); bar && bar->objectName() == QLatin1String("GraphBar"))
            return bar;
        for (QQuickItem *child : item->childItems())
            if (ExpandBar *bar = findBar(child))
                return bar;
        return nullptr;
    }
    // Searched afresh on each call, because bars are created and destroyed while the tests poll.
    ExpandBar *graphBar() { return findBar(view()->window()->contentItem()); }

    TemperatureSensorObject *m_sensor = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        // Waits up to 30 s for the project and then up to 15 s for its progress bar to hide,
        // before the engineries are read.
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 15000);
        auto *locations = qobject_cast<Logic::Data::Locations *>(view()->project().data());
        QVERIFY(locations && locations->engineries());
        // Keeps the last temperature sensor among the engineering objects; each entry's second
        // member holds the object.
        for (const auto &entry : locations->engineries()->objects())
            if (auto *sensor = qobject_cast<TemperatureSensorObject *>(entry.second.data()))
                m_sensor = sensor;
        QVERIFY2(m_sensor, "the demo building has a temperature sensor");
    }

    void graphBarShowsHistory()
    {
        QmlGlobal::instance()->setGraphType(1);
        // Emitting the view's graphRequested signal directly opens the bar without any tap.
        emit view()->graphRequested(m_sensor);
        emit view()->graphRequested(m_sensor); // one bar at a time
        QTRY_VERIFY_WITH_TIMEOUT(graphBar(), 10000);
        ExpandBar *bar = graphBar();
        auto *chart = bar->findChild<Chart *>(QStringLiteral("graphCtrl"));
        QVERIFY(chart);
        ChartDataSource *feeder = Logic::Engineries::chartFeeder(m_sensor);
        // The feeder attaches to the bar's chart later, so both checks poll. More than 50 points
        // means the history has arrived, not only the live value.
        QTRY_COMPARE_WITH_TIMEOUT(feeder->chart(), chart, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(chart->graphs().size() == 1 && chart->graphs().first()->data().size() > 50, 20000);
        const QColor line = chart->graphs().first()->lineColor();
        QVERIFY(line.isValid());

        QImage shot = grab();
        // The grab is repeated inside the polled condition, so shot ends as the image that passed
        // with over 300 line-coloured pixels; graph type 1 is the step style.
        QTRY_VERIFY_WITH_TIMEOUT(lineCount(shot = grab(), chart, line) > 300, 20000);
        save(shot, "graphbar-step.png");

        // Graph type 0 redraws the same chart polygonal, counted against the same series colour.
        QmlGlobal::instance()->setGraphType(0);
        QTRY_VERIFY_WITH_TIMEOUT(lineCount(shot = grab(), chart, line) > 300, 20000);
        save(shot, "graphbar-polygonal.png");

        // Scrolled back, then "Real time": the window ends at the newest data again.
        chart->setAlignEnd(false);
        // Moving the first visible date 3 hours back takes the window off the end. After the
        // click, the last visible date must lie within 1 s of the series' newest key.
        chart->setFVD(chart->grid().fvd().addSecs(-3 * 3600));
        QVERIFY(!chart->alignEnd());
        auto *now = bar->findChild<QQuickItem *>(QStringLiteral("graphNow"));
        QVERIFY(now && now->isVisible());
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier,
                          now->mapToScene(QPointF(now->width() / 2, now->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(chart->alignEnd(), 10000);
        const QDateTime newest = chart->graphs().first()->data().lastKey();
        QVERIFY(std::abs(chart->grid().lvd().secsTo(newest)) <= 1);

        bar->close();
        // Closing first releases the feeder from the chart and then removes the bar; both are
        // polled because they may complete after close returns.
        QTRY_VERIFY_WITH_TIMEOUT(!feeder->chart(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!graphBar(), 20000);
    }

    void chartTile()
    {
        Logic::Gadjets::WidgetsArea *area = view()->widgetsArea();
        QVERIFY(area);
        auto widget = QSharedPointer<ChartWidget>::create();
        widget->setEngObj(m_sensor);
        widget->setTitle(QStringLiteral("Hall"));
        widget->setAnchor(QStringLiteral("RightUp"));
        area->setGadjets({widget});
        QCOMPARE(area->tiles().size(), 1);
        QQuickItem *tile = area->tiles().first();
        // Group state 1 to 2 at progress 1.0 opens the chart widget's group bar fully, which gives
        // the tile opacity 1.
        area->progressState(ChartWidget::Group, 1, 2, 1.0f);
        QCOMPARE(tile->opacity(), 1.0);
        QCOMPARE(tile->property("title").toString(), QStringLiteral("Hall"));
        auto *chart = tile->findChild<Chart *>(QStringLiteral("graphCtrl"));
        QVERIFY(chart);
        ChartDataSource *feeder = Logic::Engineries::chartFeeder(m_sensor);
        // The feeder is already attached when setGadjets returns, so a plain QCOMPARE is enough
        // here.
        QCOMPARE(feeder->chart(), chart);
        QTRY_VERIFY_WITH_TIMEOUT(chart->graphs().size() == 1 && chart->graphs().first()->data().size() > 50, 20000);
        const QColor line = chart->graphs().first()->lineColor();
        QImage shot;
        // The tile is smaller than the bar, so 60 line-coloured pixels are enough.
        QTRY_VERIFY_WITH_TIMEOUT(lineCount(shot = grab(), chart, line) > 60, 20000);
        save(shot, "chart-widget.png");

        // A tap opens the graph bar, which takes the feed; closing it gives the feed back.
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier,
                          tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(graphBar(), 10000);
        auto *barChart = graphBar()->findChild<Chart *>(QStringLiteral("graphCtrl"));
        QTRY_COMPARE_WITH_TIMEOUT(feeder->chart(), barChart, 20000);
        // While the bar holds the feed, the tile's chart has no graph at all.
        QCOMPARE(chart->graphs().size(), 0);
        graphBar()->close();
        // Closing the bar hands the feed back to the tile's chart, which is then refilled.
        QTRY_COMPARE_WITH_TIMEOUT(feeder->chart(), chart, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(chart->graphs().size() == 1 && !chart->graphs().first()->data().isEmpty(), 20000);

        // Detaching the widget releases the feeder at once; clearGadjets then empties the area for
        // what follows.
        widget->detach();
        QVERIFY(!feeder->chart());
        area->clearGadjets();
    }
};

GLENT_APP_TEST_MAIN(System::GlentApp, TestGraphBarWindow)
#include "tst_graphbar_window.moc"
