/*
 * Tests Graph, the series behind a chart. Building with true replaces the samples and building
 * with false merges them in; setCurrentValue adds live points. updateVisible over a time window
 * sets hasVisibleData, fMin, fMax and currentVal. Samples come from series(), with times given as
 * second offsets from one fixed instant, and each test starts from a fresh Graph. In the data
 * rows, a NaN expectation stands for an undefined result.
 */
#include "Engine/Charts/Graph.h"

#include <QtTest>
#include <cmath>

using namespace Vrel::Glent::Engine::Charts;

namespace {

// Fixed UTC origin for every sample time; only the offsets from it matter to the tests.
const QDateTime t0(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);

QDateTime at(double seconds)
{
    // Rounding to whole milliseconds keeps fractional offsets such as 0.3 s or 1.95 s from being
    // truncated to a neighbouring millisecond.
    return t0.addMSecs(qint64(std::llround(seconds * 1000)));
}

// Samples at the given second offsets; a NaN value is a gap.
SeriesMap series(const QVector<QPair<double, double>> &points)
{
    SeriesMap m;
    for (const auto &p : points)
        m.insert(at(p.first), std::isnan(p.second) ? Value() : Value(p.second, false));
    return m;
}

QVector<double> valuesOf(const Graph &g)
{
    QVector<double> out;
    for (const Value &v : g.values())
        out.append(v.value());
    return out;
}

// Marks a gap in series() input and an undefined expectation in data rows.
const double kGap = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The series of a chart: merging, live points, gap filling and the statistics of a visible window.
class TestChartSeries : public QObject
{
    Q_OBJECT

private slots:
    void visibleWindow_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("step");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("fMin");
        QTest::addColumn<double>("fMax");
        QTest::addColumn<double>("current");
        // Samples (0 s, 10), (100 s, 20), (200 s, 30).
        QTest::newRow("before the data") << -1000.0 << -500.0 << false << false << kGap << kGap << kGap;
        QTest::newRow("after the data") << 500.0 << 900.0 << false << false << kGap << kGap << kGap;
        // In polygonal mode the window ends interpolate to 15 at 50 s and 25 at 150 s, which bound
        // the range, and the current value is the one at the window's end.
        QTest::newRow("inside, polygonal") << 50.0 << 150.0 << false << true << 15.0 << 25.0 << 25.0;
        // Step mode gives the same range here, but the current value is 20: the sample at 100 s,
        // held until the window ends.
        QTest::newRow("inside, step") << 50.0 << 150.0 << true << true << 15.0 << 25.0 << 20.0;
        QTest::newRow("ends after the last sample")
            << 150.0 << 900.0 << false << true << 25.0 << 30.0 << 30.0;
        QTest::newRow("covers all") << -100.0 << 300.0 << false << true << 10.0 << 30.0 << 30.0;
    }

    void visibleWindow()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, step);
        QFETCH(bool, visible);
        QFETCH(double, current);
        Graph g;
        g.build(series({{0, 10}, {100, 20}, {200, 30}}), true);
        g.updateVisible(at(from), at(to), step);
        QCOMPARE(g.hasVisibleData(), visible);
        // NaN never compares equal, so an expected NaN is checked with isnan and anything else
        // with a fuzzy compare.
        const auto same = [](double actual, double expected) {
            return std::isnan(expected) ? std::isnan(actual) : qFuzzyCompare(actual, expected);
        };
        QVERIFY2(same(g.currentVal(), current), qPrintable(QString::number(g.currentVal())));
        if (visible) {
            QFETCH(double, fMin);
            QFETCH(double, fMax);
            QCOMPARE(g.fMin(), fMin);
            QCOMPARE(g.fMax(), fMax);
        }
    }

    // Series a chart can meet that give no usable spans: the statistics stay defined and finite.
    void degenerateSeries_data()
    {
        QTest::addColumn<SeriesMap>("samples");
        QTest::addColumn<SeriesMap>("merged");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("current");
        QTest::newRow("empty") << SeriesMap() << SeriesMap() << 0.0 << 100.0 << false << kGap;
        QTest::newRow("one sample") << series({{50, 7}}) << SeriesMap() << 0.0 << 100.0 << false << kGap;
        QTest::newRow("all gaps") << series({{0, kGap}, {50, kGap}, {100, kGap}}) << SeriesMap() << 0.0
                                  << 100.0 << false << kGap;
        // A window reaching the last sample takes its value, carried over a trailing gap.
        QTest::newRow("isolated samples")
            << series({{0, 1}, {10, kGap}, {20, 2}, {30, kGap}}) << SeriesMap() << 0.0 << 30.0 << true << 2.0;
        // Values rise by 1 per 0.3 s, so the window end at 1.95 s interpolates to 1.95 / 0.3 =
        // 6.5.
        QTest::newRow("300 ms apart")
            << series(
                   {{0, 0}, {0.3, 1}, {0.6, 2}, {0.9, 3}, {1.2, 4}, {1.5, 5}, {1.8, 6}, {2.1, 7}, {2.4, 8}})
            << SeriesMap() << 0.45 << 1.95 << true << 6.5;
        // The merged entry comes first at an equal time: from 200 s the series runs 30 -> 70.
        QTest::newRow("merged duplicates")
            << series({{0, 10}, {100, 20}, {200, 30}})
            << series({{100, 50}, {150, kGap}, {200, 60}, {300, 70}}) << 50.0 << 250.0 << true << 50.0;
        // Equal times in both maps next to a gap; the row expects finite statistics and a current
        // value of 5 at the window end.
        QTest::newRow("duplicates around a gap") << series({{0, 1}, {10, 2}, {10, 3}, {20, kGap}, {30, 4}})
                                                 << series({{10, 5}, {30, 6}}) << 5.0 << 10.0 << true << 5.0;
    }

    void degenerateSeries()
    {
        QFETCH(SeriesMap, samples);
        QFETCH(SeriesMap, merged);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, visible);
        QFETCH(double, current);
        Graph g;
        g.build(samples, true);
        if (!merged.isEmpty())
            g.build(merged, false);
        // Both drawing modes must give the same visibility and finite, ordered bounds. The exact
        // current value is checked only in polygonal mode; step mode is checked only for whether
        // it is defined.
        for (bool step : {false, true}) {
            g.updateVisible(at(from), at(to), step);
            QCOMPARE(g.hasVisibleData(), visible);
            if (visible) {
                QVERIFY(std::isfinite(g.fMin()));
                QVERIFY(std::isfinite(g.fMax()));
                QVERIFY(g.fMin() <= g.fMax());
            }
            if (!step)
                QVERIFY2(std::isnan(current) ? std::isnan(g.currentVal())
                                             : qFuzzyCompare(g.currentVal(), current),
                         qPrintable(QString::number(g.currentVal())));
            else
                QVERIFY(std::isnan(current) == std::isnan(g.currentVal()));
        }
    }

    void mergeKeepsBothEntriesMergedFirst()
    {
        Graph g;
        g.build(series({{0, 10}, {100, 20}}), true);
        // At 100 s both entries are kept, the merged one first, giving four values in time order.
        g.build(series({{100, 50}, {200, 60}}), false);
        QCOMPARE(valuesOf(g), (QVector<double>{10, 50, 20, 60}));
        QCOMPARE(g.data().size(), 4);
        g.build(series({{5, 1}}), true); // replace drops everything before
        QCOMPARE(valuesOf(g), QVector<double>{1});
    }

    void gapsTakeNeighbourValuesAndStayGaps()
    {
        Graph g;
        g.build(series({{0, kGap}, {10, kGap}, {20, 5}, {30, kGap}, {40, 8}, {50, kGap}}), true);
        // Leading gaps take the first valid value after them, and later gaps take the value before
        // them, so the gap at 30 s gets 5, not 8.
        QCOMPARE(valuesOf(g), (QVector<double>{5, 5, 5, 5, 8, 8}));
        QVector<bool> valid;
        for (const Value &v : g.values())
            valid.append(v.valid());
        // Filling changes only the value; the valid flag of each gap stays false.
        QCOMPARE(valid, (QVector<bool>{false, false, true, false, true, false}));
    }

    void weakPointIsReplacedSolidOneStays()
    {
        Graph g;
        g.build(series({{0, 1}, {10, 2}}), true);
        // The point at 20 s, built with true, is dropped when the next live point at 30 s arrives.
        g.setCurrentValue(at(20), Value(3, true));
        g.setCurrentValue(at(30), Value(4, true));
        QCOMPARE(valuesOf(g), (QVector<double>{1, 2, 4}));
        // A point built with false stays when the next one comes, so 5 at 40 s survives the point
        // at 50 s.
        g.setCurrentValue(at(40), Value(5, false));
        g.setCurrentValue(at(50), Value(6, true));
        QCOMPARE(valuesOf(g), (QVector<double>{1, 2, 5, 6}));
        // Setting a value at the time of an existing sample replaces it, and the point at 50 s,
        // built with true, goes as well, leaving 1, 9, 5.
        g.setCurrentValue(at(10), Value(9, false)); // a sample at that time already: replaced
        QCOMPARE(valuesOf(g), (QVector<double>{1, 9, 5}));
    }
};

QTEST_GUILESS_MAIN(TestChartSeries)
#include "tst_chartseries.moc"
