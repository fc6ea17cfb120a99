/*
 * Tests the chart axes under Berlin local time. Helpers build a 400 by 200 pixel grid that shows
 * one interval from a given first visible date, and list the time axis's ticks and label texts.
 * Data-driven tests compare the computed ticks, labels, end label, captions, tick colours,
 * value-scale labels and number format with fixed tables. main sets the time zone and an English
 * locale before the application and the tests run, because the expected dates and month names
 * depend on both.
 */
#include "Engine/Charts/Graph.h"
#include "Engine/Charts/Grid.h"
#include "Engine/Charts/XAxis.h"
#include "Engine/Charts/YAxis.h"

#include <QGuiApplication>
#include <QtTest>
#include <ctime>

using namespace Vrel::Glent::Engine::Charts;

namespace {

QDateTime local(const QString &text)
{
    // The format has no seconds or zone, so the text is read as local time. A bad row only asserts
    // in debug builds.
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
    Q_ASSERT(t.isValid());
    return t;
}

Grid window(const QDateTime &fvd, XAxis::Interval i)
{
    Grid g;
    g.left = 0;
    g.top = 0;
    g.right = 399;
    g.bottom = 199;
    // The visible span comes from the interval, and its start from the row's date.
    g.setViewRange(XAxis::rangeOf(i));
    g.setFvd(fvd);
    return g;
}

QStringList tickTimes(const XAxis &axis)
{
    QStringList out;
    for (const AxisPoint &p : axis.ticks())
        out << p.time.toString(QStringLiteral("MM-dd hh:mm"));
    return out;
}

QStringList texts(const QVector<AxisPoint> &points)
{
    QStringList out;
    for (const AxisPoint &p : points)
        out << p.text;
    return out;
}

} // namespace

// The time axis's ticks, labels and captions (local time, across both daylight-saving changes of
// 2024 in Berlin) and the value axis's scale for value ranges of every size.
class TestChartAxes : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the interval, the first visible date, the expected tick times, their labels,
    // and the label at the right end.
    void ticks_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("fvd");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("endLabel");
        // A day from 22:00: the first tick is the next midnight, then one every 6 hours, and the
        // right edge is 22:00 the next day.
        QTest::newRow("day from 22:00")
            << int(XAxis::Day) << "2024-05-10 22:00"
            << QStringList{"05-11 00:00", "05-11 06:00", "05-11 12:00", "05-11 18:00"}
            << QStringList{"00:00", "06:00", "12:00", "18:00"} << "22:00";
        // The hour view spans four hours. The 23:20 start gets no tick, hourly ticks follow from
        // midnight, and the end is 03:20.
        QTest::newRow("hour from 23:20")
            << int(XAxis::Hour) << "2024-05-10 23:20"
            << QStringList{"05-11 00:00", "05-11 01:00", "05-11 02:00", "05-11 03:00"}
            << QStringList{"00:00", "01:00", "02:00", "03:00"} << "03:20";
        // 31 March has 23 hours: the ticks stay on the wall-clock quarters of the day.
        QTest::newRow("day over the spring change")
            << int(XAxis::Day) << "2024-03-30 22:00"
            << QStringList{"03-31 00:00", "03-31 06:00", "03-31 12:00", "03-31 18:00"}
            << QStringList{"00:00", "06:00", "12:00", "18:00"} << "23:00";
        // 27 October has 25 hours: the days after it still start at midnight.
        QTest::newRow("week over the autumn change")
            << int(XAxis::Week) << "2024-10-24 12:00"
            << QStringList{"10-25 00:00", "10-26 00:00", "10-27 00:00", "10-28 00:00",
                           "10-29 00:00", "10-30 00:00", "10-31 00:00"}
            << QStringList{"25", "26", "27", "28", "29", "30", "31"} << "31";
        // A month from 15 March puts a tick every 4 calendar days from the 17th, across the month
        // end (29 March, then 2 April). The ticks stay on midnight after the lost spring hour, and
        // the end label is the 15th.
        QTest::newRow("month over the spring change")
            << int(XAxis::Month) << "2024-03-15 12:00"
            << QStringList{"03-17 00:00", "03-21 00:00", "03-25 00:00", "03-29 00:00",
                           "04-02 00:00", "04-06 00:00", "04-10 00:00", "04-14 00:00"}
            << QStringList{"17", "21", "25", "29", "2", "6", "10", "14"} << "15";
        // A year from 10 May puts quarterly ticks on the first of July, October, January and
        // April, labelled by month name. The end label is the full date.
        QTest::newRow("year") << int(XAxis::Year) << "2024-05-10 12:00"
                              << QStringList{"07-01 00:00", "10-01 00:00", "01-01 00:00", "04-01 00:00"}
                              << QStringList{"July", "October", "January", "April"} << "10 May";
    }

    void ticks()
    {
        QFETCH(int, interval);
        QFETCH(QString, fvd);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, labels);
        QFETCH(QString, endLabel);
        const auto i = XAxis::Interval(interval);
        const Grid grid = window(local(fvd), i);
        XAxis axis;
        // false: not following the newest data, so the end label is the table's text.
        axis.compute(grid, i, false);
        QCOMPARE(tickTimes(axis), ticks);
        QCOMPARE(texts(axis.ticks()), labels);
        QCOMPARE(axis.endLabel(), endLabel);
        // Every tick lies strictly inside the plot, at exactly the x the grid gives its time, so
        // the axis and the grid agree on the mapping.
        for (const AxisPoint &p : axis.ticks()) {
            QVERIFY(p.position > 0 && p.position < grid.plotW());
            QCOMPARE(p.position, grid.timeToX(p.time));
        }
        axis.compute(grid, i, true); // following the newest data: the end label is a time
        // When following the newest data, the end label becomes the last visible time as hh:mm.
        QCOMPARE(axis.endLabel(), grid.lvd().toString("hh:mm"));
    }

    void captions_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("fvd");
        QTest::addColumn<QStringList>("captions");
        // The boundary is the calendar change inside the window, where the two captions split.
        QTest::addColumn<QString>("boundary"); // empty: one caption in the middle
        QTest::newRow("day split at midnight")
            << int(XAxis::Day) << "2024-05-10 22:00" << QStringList{"10 May", "11 May"} << "2024-05-11 00:00";
        QTest::newRow("hours within a day")
            << int(XAxis::Hour) << "2024-05-10 08:00" << QStringList{"10 May"} << QString();
        QTest::newRow("month split at the first")
            << int(XAxis::Month) << "2024-03-15 12:00" << QStringList{"March", "April"} << "2024-04-01 00:00";
        QTest::newRow("year split at New Year")
            << int(XAxis::Year) << "2024-05-10 12:00" << QStringList{"2024", "2025"} << "2025-01-01 00:00";
    }

    void captions()
    {
        QFETCH(int, interval);
        QFETCH(QString, fvd);
        QFETCH(QStringList, captions);
        QFETCH(QString, boundary);
        const auto i = XAxis::Interval(interval);
        const Grid grid = window(local(fvd), i);
        XAxis axis;
        axis.compute(grid, i, false);
        QCOMPARE(texts(axis.captions()), captions);
        // One caption is centred at half the plot width. Two captions are centred on the parts
        // before and after the boundary. Example: a boundary at x = b gives positions b/2 and
        // (plotW + b)/2.
        if (boundary.isEmpty()) {
            QCOMPARE(axis.captions()[0].position, grid.plotW() / 2.0);
        } else {
            const double b = grid.timeToX(local(boundary));
            QCOMPARE(axis.captions()[0].position, b / 2);
            QCOMPARE(axis.captions()[1].position, (grid.plotW() + b) / 2);
        }
    }

    // The most significant matching unit wins. New Year is red, not a month or day colour; the 1st
    // of March is green; other midnights are blue; other hours are grey.
    void tickColour_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("new year") << "2024-01-01 00:00" << QColor(Qt::red);
        QTest::newRow("first of March") << "2024-03-01 00:00" << QColor(Qt::green);
        QTest::newRow("second of March") << "2024-03-02 00:00" << QColor(Qt::blue);
        QTest::newRow("an hour") << "2024-03-02 13:00" << QColor(Qt::gray);
    }

    void tickColour()
    {
        QFETCH(QString, time);
        QFETCH(QColor, colour);
        XAxis axis;
        axis.setYearColor(Qt::red);
        axis.setMonthColor(Qt::green);
        axis.setDayColor(Qt::blue);
        axis.setHourColor(Qt::gray);
        QCOMPARE(axis.colorByDate(local(time)), colour);
    }

    void valueScale_data()
    {
        QTest::addColumn<double>("yMin");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<bool>("showInternal");
        QTest::addColumn<QStringList>("labels"); // scale lines, then the bottom and top ends
        // Lines fall on each whole degree inside 18.25 to 24.75, shown with one decimal. The two
        // ends display as 18.2 and 24.7.
        QTest::newRow("18.25 to 24.75")
            << 18.25 << 24.75 << true
            << QStringList{"19.0", "20.0", "21.0", "22.0", "23.0", "24.0", "18.2", "24.7"};
        // For -3.5 to -1.2 the step is 0.5, shown with two decimals. Zero lies outside the range
        // and gets no line.
        QTest::newRow("negative range stays off zero")
            << -3.5 << -1.2 << true << QStringList{"-3.00", "-2.50", "-2.00", "-1.50", "-3.50", "-1.20"};
        // Without internal lines only the two ends remain.
        QTest::newRow("ends only") << 18.25 << 24.75 << false << QStringList{"18.2", "24.7"};
        // A flat range gives two equal end labels. The current point then sits at mid height.
        QTest::newRow("flat") << 21.0 << 21.0 << true << QStringList{"21.0", "21.0"};
    }

    void valueScale()
    {
        QFETCH(double, yMin);
        QFETCH(double, yMax);
        QFETCH(bool, showInternal);
        QFETCH(QStringList, labels);
        Grid grid = window(local("2024-05-10 12:00"), XAxis::Hour);
        grid.setMinMax(yMin, yMax);
        YAxis axis;
        axis.setShowInternal(showInternal);
        Graph g;
        // Two points at the range's ends, four hours apart, both inside the hour window starting
        // 12:00.
        g.build({{local("2024-05-10 12:00"), Value(yMin, false)},
                 {local("2024-05-10 16:00"), Value(yMax, false)}},
                true);
        g.updateVisible(grid.fvd(), grid.lvd(), false);
        axis.compute(grid, {QSharedPointer<Graph>::create(g)});
        QCOMPARE(texts(axis.scalePoints()), labels);
        for (const AxisPoint &p : axis.scalePoints())
            QVERIFY2(p.position >= 0 && p.position <= grid.plotH(), qPrintable(p.text));
        QCOMPARE(axis.currentPoints().size(), 1);
        // There is one current-value point. Its text is empty exactly when internal labels are
        // off.
        QCOMPARE(axis.currentPoints()[0].text.isEmpty(), !showInternal);
        if (showInternal && grid.isFlat())
            QCOMPARE(axis.currentPoints()[0].position, grid.plotH() * 0.5);
    }

    // A value far larger than its range (a sensor fault) must not stall the frame.
    void hugeValuesEndTheScale()
    {
        Grid grid = window(local("2024-05-10 12:00"), XAxis::Hour);
        // A range of 1 at 1e9 must still give at least the two ends and fewer than 300 lines.
        grid.setMinMax(1e9, 1e9 + 1);
        YAxis axis;
        axis.compute(grid, {QSharedPointer<Graph>::create()});
        QVERIFY(axis.scalePoints().size() >= 2);
        QVERIFY(axis.scalePoints().size() < 300);
    }

    void noVisibleDataNoLabels()
    {
        Grid grid = window(local("2024-05-10 12:00"), XAxis::Hour);
        // A minimum at float max and a maximum at its negative form the empty range. That gives no
        // scale lines and a current point with no text.
        grid.setMinMax(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
        YAxis axis;
        axis.compute(grid, {QSharedPointer<Graph>::create()});
        QVERIFY(axis.scalePoints().isEmpty());
        QVERIFY(axis.currentPoints()[0].text.isEmpty());
    }

    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The rows fix the decimals by size: 150 gets none, 25.3 one, 5.25 and 0.5 two.
        QTest::newRow("25.3") << 25.3 << "25.3";
        QTest::newRow("5.25") << 5.25 << "5.25";
        QTest::newRow("0.5") << 0.5 << "0.50";
        QTest::newRow("150") << 150.0 << "150";
    }

    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(YAxis::format(value), text);
    }
};

int main(int argc, char **argv)
{
    // Local time with daylight saving, and English names, before anything reads them.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // A hand-written main instead of a test macro, so the zone and locale are set before the
    // application is created.
    QGuiApplication app(argc, argv);
    TestChartAxes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartaxes.moc"
