#include "Engine/Charts/Chart.h"
#include "Engine/Charts/DataSource.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Vrel::Glent::Engine::Charts;

namespace {

// A feeder with one series that records what the chart told it.
class RecordingSource : public DataSource
{
public:
    int inits = 0;
    int intervals = 0;
    QVector<QDateTime> moves;
    int ticks = 0;

    using DataSource::m_timer;
    using DataSource::sendCurrent;
    using DataSource::sendData;

protected:
    void initChart() override
    {
        ++inits;
        chart()->resizeGraphs(1);
        chart()->setLineColor(0, Qt::red);
    }
    void intervalChanged() override { ++intervals; }
    void chartMoved(const QDateTime &fvd, bool, bool) override { moves.append(fvd); }
    void updateChart() override { ++ticks; }
};

const QDateTime kEnd(QDate(2024, 5, 10), QTime(18, 0), Qt::UTC);

} // namespace

// A feeder attached to a chart: set-up, the window's moves delivered later, detaching, and a chart
// that the screens destroyed while the feeder still held it.
class TestChartDataSource : public QObject
{
    Q_OBJECT

private slots:
    void attachFeedDetach()
    {
        Chart chart;
        chart.setSize(QSizeF(400, 200));
        RecordingSource source;
        source.setChart(&chart);
        QCOMPARE(source.inits, 1);
        QCOMPARE(source.intervals, 1);
        QCOMPARE(chart.graphs().size(), 1);
        QCOMPARE(chart.graphs()[0]->lineColor(), QColor(Qt::red));

        source.sendData(0, {{kEnd.addSecs(-3600), Value(1, false)}, {kEnd, Value(2, false)}}, true);
        QCOMPARE(chart.dateEnd(), kEnd);
        // The window's move reaches the feeder from the event loop, after the chart settled.
        QVERIFY(source.moves.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(source.moves.size(), 1, 10000);
        QCOMPARE(source.moves[0], kEnd.addSecs(-14400));

        chart.setInterval(XAxis::Day);
        QCOMPARE(source.intervals, 2);

        source.sendCurrent(0, kEnd.addSecs(60), Value(3, true));
        QCOMPARE(chart.dateEnd(), kEnd.addSecs(60));

        source.m_timer.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(source.ticks > 0, 10000);
        source.setChart(nullptr);
        QVERIFY(!source.m_timer.isActive());
        QVERIFY(chart.graphs().isEmpty());
        chart.setInterval(XAxis::Week); // no longer connected
        QCOMPARE(source.intervals, 2);
    }

    void movingToAnotherChartLeavesTheFirstEmpty()
    {
        Chart first, second;
        RecordingSource source;
        source.setChart(&first);
        source.setChart(&second);
        QVERIFY(first.graphs().isEmpty());
        QCOMPARE(second.graphs().size(), 1);
        QCOMPARE(source.inits, 2);
    }

    void destroyedChartIsForgotten()
    {
        RecordingSource source;
        {
            Chart chart;
            source.setChart(&chart);
        }
        QVERIFY(!source.chart());
        source.sendData(0, {{kEnd, Value(1, false)}}, true); // nothing to send to, nothing fails
        source.sendCurrent(0, kEnd, Value(1, true));
        source.setChart(nullptr);
    }
};

QTEST_MAIN(TestChartDataSource)
#include "tst_chartdatasource.moc"
