#include "Engine/Charts/Chart.h"
#include "System/CoreOptions.h"
#include "TestEnv.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vrel::Glent::Engine::Charts;
using Vrel::Glent::System::CoreOptions;

namespace {

const QDateTime kFvd(QDate(2024, 5, 10), QTime(8, 0), Qt::UTC);
const QColor kLine(255, 0, 0);
const QColor kOther(0, 0, 255);
const QColor kFill(0, 255, 0);

bool isRed(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}

bool isGreen(QRgb p)
{
    return qGreen(p) > 150 && qRed(p) < 90;
}

// With GLENT_CHART_SHOTS set to a folder, the frames are saved there to be looked at.
void shot(const QImage &img, const QString &name)
{
    const QString folder = qEnvironmentVariable("GLENT_CHART_SHOTS");
    if (!folder.isEmpty())
        img.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Mean row of the red pixels in a column, or -1 when there are none.
double redRow(const QImage &img, int x)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        if (isRed(img.pixel(x, y))) {
            sum += y;
            ++n;
        }
    }
    return n ? sum / n : -1.0;
}

int count(const QImage &img, int x, bool (*match)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += match(img.pixel(x, y)) ? 1 : 0;
    return n;
}

SeriesMap samples(const QVector<QPair<int, double>> &points) // seconds after the window start, value
{
    SeriesMap m;
    for (const auto &p : points)
        m.insert(kFvd.addSecs(p.first), std::isnan(p.second) ? Value() : Value(p.second, false));
    return m;
}

} // namespace

// The series drawn by GL into the chart's texture, seen in a real window: direction, step shape,
// gaps, a flat series, and when the texture is made again.
class TestChartDrawing : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<CoreOptions> options;
    std::unique_ptr<QQuickWindow> window;
    Chart *chart = nullptr;

    // A bare 200 x 100 chart (no axes) with its window fixed at kFvd over 4 hours.
    void show(int graphs)
    {
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::black);
        window->resize(200, 100);
        chart = new Chart(window->contentItem());
        chart->setSize(QSizeF(200, 100));
        chart->setAlignEnd(false);
        chart->setFillGraph(false);
        chart->setCurrentColor(Qt::transparent);
        chart->resizeGraphs(graphs);
        chart->setLineColor(0, kLine);
        if (graphs > 1)
            chart->setLineColor(1, kOther);
        window->show();
    }

    // The frame after the chart's state settled, or a null image when there is no GL here.
    QImage frame()
    {
        chart->setFVD(kFvd);
        chart->Update();
        if (!QTest::qWaitForWindowExposed(window.get()) || !GlentTest::waitForFrames(window.get(), 3))
            return QImage();
        return window->grabWindow();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        options = std::make_unique<CoreOptions>(dir.filePath("glent.conf"));
    }

    void cleanup()
    {
        window.reset();
        options->setGraphType(0);
    }

    void risingSeriesDrawnRising()
    {
        show(1);
        SeriesMap m;
        for (int i = 0; i <= 10; ++i)
            m.insert(kFvd.addSecs(1440 * i), Value(i, false));
        chart->setData(0, m, false);
        const QImage img = frame();
        if (img.isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        shot(img, "rising");
        const double left = redRow(img, 20);
        const double right = redRow(img, 180);
        QVERIFY2(left >= 0 && right >= 0, "the series is not drawn");
        QVERIFY2(left > right + 50, qPrintable(QStringLiteral("rows %1 -> %2").arg(left).arg(right)));
        // Values 0..10 fill the plot: x = 20 is value 1 (row about 90), x = 180 value 9 (about 10).
        QVERIFY(std::abs(left - 90) <= 3);
        QVERIFY(std::abs(right - 10) <= 3);
    }

    void stepAndPolygonal_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("row");
        // Samples (x 25, 10), (x 100, 20), (x 175, 15); a second series spans 5..25, so row = 100 - 5 (v -
        // 5).
        QTest::newRow("step holds 10") << 1 << 60 << 75.0;
        QTest::newRow("step holds 20") << 1 << 140 << 25.0;
        QTest::newRow("polygonal rises") << 0 << 60 << 100 - 5 * (10 + 10 * 35 / 75.0 - 5);
        QTest::newRow("polygonal falls") << 0 << 140 << 100 - 5 * (20 - 5 * 40 / 75.0 - 5);
    }

    void stepAndPolygonal()
    {
        QFETCH(int, graphType);
        QFETCH(int, x);
        QFETCH(double, row);
        options->setGraphType(graphType);
        show(2);
        chart->setData(0, samples({{1800, 10}, {7200, 20}, {12600, 15}}), false);
        chart->setData(1, samples({{0, 5}, {14400, 25}}), false);
        const QImage img = frame();
        if (img.isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        shot(img, QStringLiteral("type%1").arg(graphType));
        const double actual = redRow(img, x);
        QVERIFY2(std::abs(actual - row) <= 2.5, qPrintable(QString::number(actual)));
        if (graphType == 1) // the rise at x = 100 is one vertical segment from 10 to 20
            QVERIFY(count(img, 100, isRed) >= 45);
    }

    void gapColumnsStayEmpty()
    {
        show(1);
        chart->setFillGraph(true);
        chart->setFillColors(0, kFill, kFill);
        const double gap = std::numeric_limits<double>::quiet_NaN();
        chart->setData(0, samples({{0, 10}, {1800, 12}, {5400, gap}, {9000, 14}, {14400, 20}}), false);
        const QImage img = frame();
        if (img.isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        shot(img, "gap");
        for (int x : {40, 70, 100})
            QVERIFY2(count(img, x, isRed) == 0 && count(img, x, isGreen) == 0,
                     qPrintable(QString::number(x)));
        for (int x : {10, 150})
            QVERIFY2(count(img, x, isRed) > 0 && count(img, x, isGreen) > 0, qPrintable(QString::number(x)));
    }

    void flatSeriesOnTheMiddleRow()
    {
        show(1);
        chart->setData(0, samples({{0, 21}, {7200, 21}, {14400, 21}}), false);
        const QImage img = frame();
        if (img.isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        for (int x : {30, 100, 170}) {
            const double r = redRow(img, x);
            QVERIFY2(std::abs(r - 49.5) <= 1.5, qPrintable(QStringLiteral("x %1 row %2").arg(x).arg(r)));
        }
    }

    void shortSeriesEmptyAndOneSampleDrawWithoutError()
    {
        show(3);
        chart->setData(0, samples({{0, 10}, {3600, 12}, {7200, 11}, {10800, 13}, {14400, 12}}), false);
        if (frame().isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        // The vertex buffers keep the first series' size; a shorter one must draw no leftovers.
        chart->setData(0, samples({{0, 10}, {3600, 12}}), true);
        chart->setData(1, samples({{7200, 11}}), false);
        frame();
        // The replacement plays the reveal from the left; wait until it reached the short series' end.
        QTRY_VERIFY_WITH_TIMEOUT(count(window->grabWindow(), 45, isRed) > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(count(window->grabWindow(), 100, isRed) == 0, 10000);
        QVERIFY(count(window->grabWindow(), 25, isRed) > 0);
    }

    // Tick lines of the time axis at their times, scale lines of the value axis at their values.
    void axisLinesOverThePlot()
    {
        show(1);
        auto *x = new XAxis;
        x->setHourColor(QColor(0, 255, 255));
        x->setFontColor(Qt::white);
        auto *y = new YAxis;
        y->setLineColor(QColor(255, 0, 255));
        chart->setXAxis(x);
        chart->setYAxis(y);
        chart->setData(0, samples({{0, 10}, {14400, 20}}), false);
        const QImage img = frame();
        if (img.isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        shot(img, "axes");
        // Window 08:00 - 12:00 over 200 px: hour ticks at 09:00, 10:00, 11:00.
        QCOMPARE(x->ticks().size(), 3);
        const auto cyan = [](QRgb p) { return qRed(p) < 90 && qGreen(p) > 150 && qBlue(p) > 150; };
        for (int tick : {50, 100, 150})
            QVERIFY2(cyan(img.pixel(tick, 30)) || cyan(img.pixel(tick - 1, 30)),
                     qPrintable(QString::number(tick)));
        QVERIFY(!cyan(img.pixel(75, 30)));
        // Values 10..20 over 100 rows: scale lines at 12, 14, 16, 18 (rows 80, 60, 40, 20).
        const auto magenta = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) > 150; };
        for (int row : {20, 40, 60, 80})
            QVERIFY2(magenta(img.pixel(20, row)) || magenta(img.pixel(20, row - 1)),
                     qPrintable(QString::number(row)));
        QVERIFY(!magenta(img.pixel(20, 30)));
    }

    void textureRemadeOnlyForANewPixelSize()
    {
        show(1);
        chart->setSize(QSizeF(300, 100));
        if (frame().isNull())
            GLENT_NEEDS_GL("no OpenGL window here");
        const int made = chart->textureAllocations();
        QCOMPARE(chart->frameSize(), QSize(300, 100) * window->effectiveDevicePixelRatio());
        chart->setSize(QSizeF(300.2, 100));
        frame();
        chart->setSize(QSizeF(300.7, 100));
        frame();
        QCOMPARE(chart->textureAllocations(), made);
        chart->setSize(QSizeF(301, 100));
        frame();
        QCOMPARE(chart->textureAllocations(), made + 1);
        chart->setSize(QSizeF(0, 0)); // an empty item paints nothing and does not fail
        chart->setVisible(false);
        frame();
        chart->setVisible(true);
        chart->setSize(QSizeF(200, 100));
        QVERIFY(!frame().isNull());
    }
};

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QGuiApplication app(argc, argv);
    TestChartDrawing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartdrawing.moc"
