/*
 * Tests the chart's window over a day of data without a window or GL, driving it through the
 * public setters and through mouse and touch events sent straight to the item. Each test gets a
 * fresh chart from init() that is 400 px wide, has one graph and holds the day ending at kEnd.
 * With the Hour interval, 400 px span 14400 s, so each pixel is 36 s. Spies on graphMoved,
 * intervalChanged and requestData check the signals.
 */
#include "Engine/Charts/Chart.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTouchEvent>
#include <QtTest>

using namespace Vrel::Glent::Engine::Charts;

namespace {

// A day of samples every 10 minutes ending at `end`.
SeriesMap day(const QDateTime &end)
{
    SeriesMap m;
    // The loop runs 145 times, so the first sample falls exactly on kStart and the last on end.
    // The values cycle through 20..26, which keeps the series from being flat.
    for (int i = 0; i <= 144; ++i)
        m.insert(end.addSecs(-600LL * (144 - i)), Value(20 + (i % 7), false));
    return m;
}

const QDateTime kEnd(QDate(2024, 5, 10), QTime(18, 0), Qt::UTC);
const QDateTime kStart = kEnd.addSecs(-86400);
// The chart has no axes, so init() expects the plot to take the item's full width.
constexpr int kPlotW = 400;

} // namespace

// The chart's window over its data: placement by new data, scrolling by mouse and one finger (clamped
// to the data), and interval steps by two-finger pinch and spread. No GL: the item is not shown.
class TestChartNavigation : public QObject
{
    Q_OBJECT

    QTouchDevice *touch = nullptr;
    // The chart is rebuilt in init() for each test function, so one test's scrolling or gesture
    // state never carries into the next.
    std::unique_ptr<Chart> chart;

    void mouse(QEvent::Type type, int x)
    {
        // A release reports no buttons still held, while a press or a move reports the left
        // button. The events all go in at y = 50, so only x matters.
        QMouseEvent e(type, QPointF(x, 50), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart.get(), &e);
    }

    // One touch event with the given finger positions; a finger given as released is lifted.
    void fingers(QEvent::Type type, const QVector<QPointF> &pts, bool release = false)
    {
        QList<QTouchEvent::TouchPoint> list;
        Qt::TouchPointStates states;
        for (int i = 0; i < pts.size(); ++i) {
            // Each finger's id is its index, so the same index in a later call continues the same
            // finger.
            QTouchEvent::TouchPoint p(i);
            const Qt::TouchPointState s = release                      ? Qt::TouchPointReleased
                                          : type == QEvent::TouchBegin ? Qt::TouchPointPressed
                                                                       : Qt::TouchPointMoved;
            p.setState(s);
            p.setPos(pts[i]);
            // The last position is set equal to the current one, so the chart can only work from
            // positions it recorded itself on earlier events.
            p.setLastPos(pts[i]);
            list.append(p);
            // The event's state set is the union of the points' states, as QTouchEvent expects.
            states |= s;
        }
        QTouchEvent e(type, touch, Qt::NoModifier, states, list);
        QCoreApplication::sendEvent(chart.get(), &e);
    }

    // Window in the middle of the day, not following the newest data.
    void scrolledBack()
    {
        chart->setAlignEnd(false);
        // This places the window from 08:00 to 12:00 into the day. That leaves 8 h of older data
        // and 12 h of newer data outside it, which the clamped drag rows rely on.
        chart->setFVD(kStart.addSecs(8 * 3600));
        // The check confirms that setting the window by hand does not switch end alignment back
        // on.
        QVERIFY(!chart->alignEnd());
    }

private slots:
    void initTestCase()
    {
        touch = QTest::createTouchDevice();
        // This registers QDateTime as a meta type for the QDateTime arguments that the spies
        // record.
        qRegisterMetaType<QDateTime>();
    }

    void init()
    {
        chart = std::make_unique<Chart>();
        chart->setSize(QSizeF(kPlotW, 200));
        chart->resizeGraphs(1);
        chart->setData(0, day(kEnd));
        QCOMPARE(chart->grid().plotW(), kPlotW);
    }

    void newDataPlacesTheWindowAtTheNewest()
    {
        QCOMPARE(chart->interval(), XAxis::Hour);
        // The default Hour interval shows 4 h, so new data puts the window on the last 4 h.
        QCOMPARE(chart->grid().fvd(), kEnd.addSecs(-14400));
        QCOMPARE(chart->grid().lvd(), kEnd);
        QCOMPARE(chart->dateStart(), kStart);
        QVERIFY(chart->graphsReady());

        // A live point moves the window while it follows the newest data, not after scrolling back.
        chart->setCurrentValue(0, kEnd.addSecs(60), Value(30, true));
        // The window follows the live point while it is aligned to the end: lvd moves from kEnd to
        // kEnd + 60 s.
        QCOMPARE(chart->grid().lvd(), kEnd.addSecs(60));
        scrolledBack();
        const QDateTime fvd = chart->grid().fvd();
        chart->setCurrentValue(0, kEnd.addSecs(120), Value(31, true));
        QCOMPARE(chart->grid().fvd(), fvd);
    }

    void outOfRangeSeriesIsRefused()
    {
        Chart empty;
        // ignoreMessage also expects this debug message, so the refusal must be reported and not
        // just skipped. A chart without graphs has no index 0.
        QTest::ignoreMessage(QtDebugMsg, "out of range");
        empty.setData(0, day(kEnd));
        QVERIFY(empty.graphs().isEmpty());
        QVERIFY(!empty.grid().fvd().isValid());
        QTest::ignoreMessage(QtDebugMsg, "out of range");
        // The shared chart has one graph, so index 1 is out of range as well.
        chart->setCurrentValue(1, kEnd, Value(1, false));
    }

    void emptyReplacementKeepsTheWindow()
    {
        const QDateTime fvd = chart->grid().fvd();
        chart->setData(0, SeriesMap());
        // An empty replacement clears the data's end but leaves the window where it was.
        QCOMPARE(chart->grid().fvd(), fvd);
        QVERIFY(!chart->dateEnd().isValid());
    }

    void mouseDrag_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<qint64>("shift"); // seconds the window moves
        QTest::addColumn<bool>("alignEnd");
        // At 36 s/px, a drag of -200 px moves the window 7200 s toward newer data.
        QTest::newRow("left by half the plot shows newer data") << -kPlotW / 2 << 7200LL << false;
        QTest::newRow("right by half the plot shows older data") << kPlotW / 2 << -7200LL << false;
        // A drag of 1600 px would move the window back 57600 s, but only 8 h of older data lies
        // behind it, so it stops at kStart.
        QTest::newRow("right past the oldest data stops there") << 4 * kPlotW << -8 * 3600LL << false;
        // 12 h of newer data lies ahead, so the window stops with lvd on kEnd and starts following
        // the newest data again.
        QTest::newRow("left past the newest data stops and follows it") << -4 * kPlotW << 12 * 3600LL << true;
    }

    void mouseDrag()
    {
        QFETCH(int, dx);
        QFETCH(qint64, shift);
        QFETCH(bool, alignEnd);
        scrolledBack();
        const QDateTime fvd = chart->grid().fvd();
        QSignalSpy moved(chart.get(), &ChartView::graphMoved);
        mouse(QEvent::MouseButtonPress, 200);
        // The halfway move checks that movement builds up over several events and is not measured
        // from the press alone.
        mouse(QEvent::MouseMove, 200 + dx / 2);
        mouse(QEvent::MouseMove, 200 + dx);
        QCOMPARE(chart->grid().fvd(), fvd.addSecs(shift));
        QCOMPARE(chart->alignEnd(), alignEnd);
        QCOMPARE(moved.last().at(0).toDateTime(), fvd.addSecs(shift));

        // Turning back by 100 px moves the window back by an hour at once, also right after a clamp.
        const int back = dx > 0 ? -100 : 100;
        // 100 px back is 3600 s from where the window stopped. This holds even after a clamp, so
        // the drag's reference follows the clamped position and not the finger's overshoot.
        mouse(QEvent::MouseMove, 200 + dx + back);
        QCOMPARE(chart->grid().fvd(), fvd.addSecs(shift + (dx > 0 ? 3600 : -3600)));
        QVERIFY(!chart->alignEnd());
        mouse(QEvent::MouseButtonRelease, 200 + dx + back);
    }

    void oneFingerDragsLikeTheMouse()
    {
        chart->setUseGestures(true);
        scrolledBack();
        const QDateTime fvd = chart->grid().fvd();
        fingers(QEvent::TouchBegin, {{300, 50}});
        fingers(QEvent::TouchUpdate, {{100, 50}});
        // 300 -> 100 is -200 px, which is +7200 s, the same as the mouse.
        QCOMPARE(chart->grid().fvd(), fvd.addSecs(7200));
        fingers(QEvent::TouchEnd, {{100, 50}}, true);

        // A new finger starts from the window where it lands, not from the last gesture's anchor.
        fingers(QEvent::TouchBegin, {{50, 50}});
        fingers(QEvent::TouchUpdate, {{150, 50}});
        // 50 -> 150 is +100 px, or -3600 s, taken from the window left by the first drag.
        QCOMPARE(chart->grid().fvd(), fvd.addSecs(7200 - 3600));
        fingers(QEvent::TouchEnd, {{150, 50}}, true);
    }

    void touchWithoutGesturesDoesNothing()
    {
        const QDateTime fvd = chart->grid().fvd();
        // init() never turns gestures on, so the chart ignores these touches.
        fingers(QEvent::TouchBegin, {{300, 50}});
        fingers(QEvent::TouchUpdate, {{100, 50}});
        QCOMPARE(chart->grid().fvd(), fvd);
    }

    void pinch_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QVector<QPointF>>("from");
        QTest::addColumn<QVector<QPointF>>("to");
        QTest::addColumn<int>("expected");
        const QVector<QPointF> wide{{100, 50}, {300, 50}};
        const QVector<QPointF> narrow{{180, 50}, {220, 50}};
        // The wide pair is 200 px apart and the narrow pair 40 px.
        QTest::newRow("pinch steps up once") << int(XAxis::Hour) << wide << narrow << int(XAxis::Day);
        QTest::newRow("spread steps down once") << int(XAxis::Day) << narrow << wide << int(XAxis::Hour);
        QTest::newRow("pinch at Year does nothing") << int(XAxis::Year) << wide << narrow << int(XAxis::Year);
        QTest::newRow("spread at Hour does nothing")
            << int(XAxis::Hour) << narrow << wide << int(XAxis::Hour);
        // 200 px down to 170 px stays below the change needed for a step.
        QTest::newRow("small change does nothing")
            << int(XAxis::Day) << wide << QVector<QPointF>{{120, 50}, {290, 50}} << int(XAxis::Day);
        // Fingers one above the other: their distance is vertical, a sideways slide is no spread.
        QTest::newRow("vertical pair sliding sideways")
            << int(XAxis::Day) << QVector<QPointF>{{200, 20}, {200, 180}}
            << QVector<QPointF>{{210, 20}, {240, 180}} << int(XAxis::Day);
    }

    void pinch()
    {
        QFETCH(int, start);
        QFETCH(QVector<QPointF>, from);
        QFETCH(QVector<QPointF>, to);
        QFETCH(int, expected);
        chart->setUseGestures(true);
        chart->setInterval(XAxis::Interval(start));
        scrolledBack();
        QSignalSpy changed(chart.get(), &ChartView::intervalChanged);
        fingers(QEvent::TouchBegin, from);
        fingers(QEvent::TouchUpdate, to);
        // Going on with the same fingers changes nothing more until they all lift.
        fingers(QEvent::TouchUpdate, from);
        fingers(QEvent::TouchUpdate, to);
        QCOMPARE(int(chart->interval()), expected);
        // The interval changes at most once per gesture, so exactly one intervalChanged is
        // expected when it changes.
        QCOMPARE(changed.count(), expected == start ? 0 : 1);
        fingers(QEvent::TouchEnd, to, true);
    }

    void spreadKeepsTheTimeUnderTheFingers()
    {
        chart->setUseGestures(true);
        chart->setInterval(XAxis::Day);
        scrolledBack();
        // The midpoint of the fingers at x = 100 is a quarter into the plot.
        const QDateTime anchor = chart->grid().fvd().addSecs(86400 / 4);
        fingers(QEvent::TouchBegin, {{80, 50}, {120, 50}});
        fingers(QEvent::TouchUpdate, {{20, 50}, {180, 50}});
        QCOMPARE(chart->interval(), XAxis::Hour);
        // The Hour window is 14400 s, and a quarter of it, 3600 s, before the anchor must be the
        // new fvd. The midpoint stayed at x = 100.
        QCOMPARE(chart->grid().fvd().addSecs(14400 / 4), anchor);
        // The test expects graphsReady to be false right after the interval steps.
        QVERIFY(!chart->graphsReady());
    }

    void pinchToTheNewestDataFollowsIt()
    {
        chart->setUseGestures(true);
        // The midpoint stays at 249 while the distance shrinks from 298 px to 18 px, a pinch. The
        // window is still aligned to the end from init().
        fingers(QEvent::TouchBegin, {{100, 50}, {398, 50}});
        fingers(QEvent::TouchUpdate, {{240, 50}, {258, 50}});
        QCOMPARE(chart->interval(), XAxis::Day);
        QVERIFY(chart->alignEnd());
        // Because the window follows the newest data, the Day window ends at kEnd instead of
        // keeping the time under the fingers.
        QCOMPARE(chart->grid().lvd(), kEnd);
    }

    void thresholdsAskForMoreData()
    {
        QSignalSpy requests(chart.get(), &ChartView::requestData);
        // New data set the back threshold two ranges before the window.
        chart->setAlignEnd(false);
        const QDateTime fvd = chart->grid().fvd();
        // This moves just past the back threshold, 2 ranges (28800 s) plus a minute before the old
        // fvd.
        chart->setFVD(fvd.addSecs(-2 * 14400 - 60));
        QCOMPARE(requests.count(), 1);
        // The request starts 3 ranges before the new fvd and spans 7 ranges. Its third argument is
        // the 14400 s range.
        const QDateTime a = chart->grid().fvd().addSecs(-3 * 14400);
        QCOMPARE(requests[0].at(0).toDateTime(), a);
        QCOMPARE(requests[0].at(1).toDateTime(), a.addSecs(7 * 14400));
        QCOMPARE(requests[0].at(2).toDouble(), 14400.0);
        // Going further back does not request again until new data set a new threshold.
        chart->setFVD(fvd.addSecs(-6 * 14400)); // asked once only
        QCOMPARE(requests.count(), 1);
    }

    void notLaidOutChartIgnoresDrags()
    {
        Chart bare;
        bare.resizeGraphs(1);
        bare.setData(0, day(kEnd));
        // Without a size, the plot is 0 px wide, so there is no pixel-to-time scale for drags.
        QCOMPARE(bare.grid().plotW(), 0);
        const QDateTime fvd = bare.grid().fvd();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bare, &press);
        QCoreApplication::sendEvent(&bare, &move);
        // The two-argument setInterval is also ignored while the plot has no width.
        bare.setInterval(XAxis::Day, 50);
        QCOMPARE(bare.grid().fvd(), fvd);
        QCOMPARE(bare.interval(), XAxis::Hour);
    }
};

QTEST_MAIN(TestChartNavigation)
#include "tst_chartnavigation.moc"
