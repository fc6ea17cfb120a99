// Frame times of a 1920x1080 chart in a real window: a year of 5-minute samples (105,120) shown as a
// year, an hour window over a day and over a year of history, and a pan of 120 moves; beside them the
// frame of the same chart without series (window, texture and painter alone), and the year window at
// a dashboard tile's size. Also the GUI-thread time of handing the year to the chart, and of reading
// a controller history reply of 10,000 and of 200,000 elements (JSON text to points) and merging it
// into a chart that holds a day. Each frame figure stands beside its reference, measured in the same
// run: the same vertices as one static vertex buffer drawn with the same shader into a texture of the
// same size (StaticSeries), and the ratio of the two. One JSON line last.
#include "StaticSeries.h"

#include "Engine/Charts/Chart.h"
#include "Engine/Charts/Graph.h"
#include "Logic/Engineries/Charts/HistoryReply.h"
#include "System/CoreOptions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Vrel::Glent::Engine::Charts;

namespace {

const QDateTime kEnd(QDate(2024, 12, 31), QTime(23, 55), Qt::UTC);

SeriesMap history(int days)
{
    SeriesMap m;
    const int n = days * 288;
    for (int i = 0; i < n; ++i) {
        const double daily = std::sin(i * 2 * M_PI / 288.0);
        m.insert(kEnd.addSecs(-300LL * (n - 1 - i)), Value(21 + 3 * daily + 0.1 * (i % 7), false));
    }
    return m;
}

// Milliseconds from asking for a repaint to the frame on screen, one per step.
std::vector<double> frames(QQuickWindow &window, const std::function<void()> &repaint, int count,
                           const std::function<void(int)> &step);

std::vector<double> frames(QQuickWindow &window, Chart &chart, int count,
                           const std::function<void(int)> &step)
{
    return frames(window, [&chart] { chart.Update(); }, count, step);
}

std::vector<double> frames(QQuickWindow &window, const std::function<void()> &repaint, int count,
                           const std::function<void(int)> &step)
{
    std::vector<double> out;
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        step(i);
        repaint();
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        clock.start();
        loop.exec();
        out.push_back(clock.nsecsElapsed() / 1e6);
    }
    return out;
}

// What the chart drew last (its first series), for the reference to draw the same.
StaticSeries::Scene sceneOf(const Chart &chart)
{
    StaticSeries::Scene s;
    s.fill = chart.fillVertices().mid(0, chart.fillCount());
    s.lines = chart.lineVertices().mid(0, chart.lineCount());
    const Grid &g = chart.grid();
    s.glRect = QRect(g.left, chart.frameSize().height() - 1 - g.bottom, g.plotW(), g.plotH());
    s.scaleData = QVector4D(float(g.timeToX(chart.dateStart())), float(g.xScale()), float(g.yScale()),
                            float(g.yMin()));
    const Graph defaults;
    s.line = Qt::red;
    s.fillTop = defaults.fillTop();
    s.fillBottom = defaults.fillBottom();
    s.lineWidth = float(3 * chart.devicePixelRatio());
    return s;
}

// Frames of the reference in the chart's place, drawing what the chart drew last.
std::vector<double> referenceFrames(QQuickWindow &window, Chart &chart, StaticSeries &reference, int count)
{
    reference.setSize(chart.size());
    reference.setScene(sceneOf(chart));
    chart.setVisible(false);
    reference.setVisible(true);
    const auto repaint = [&reference] { reference.update(); };
    const auto idle = [](int) {};
    frames(window, repaint, 3, idle);
    std::vector<double> out = frames(window, repaint, count, idle);
    reference.setVisible(false);
    chart.setVisible(true);
    return out;
}

// A history reply of n samples a minute apart, ending a day before kEnd, as the controller writes it.
QByteArray replyText(int n)
{
    QByteArray out("{\"values\":[");
    const QDateTime last = kEnd.addDays(-1);
    for (int i = 0; i < n; ++i) {
        if (i)
            out += ',';
        out += "{\"timeStamp\":\"" + last.addSecs(-60LL * (n - 1 - i)).toString(Qt::ISODate).toLatin1() +
               "\",\"value\":{\"avg\":" + QByteArray::number(29415 + i % 300) + "}}";
    }
    out += "]}";
    return out;
}

// Milliseconds from the reply's text to the points merged into the chart's day of data.
double parseAndMerge(Chart &chart, int n)
{
    const QByteArray text = replyText(n);
    chart.setData(0, history(1), true);
    QElapsedTimer clock;
    clock.start();
    const QJsonObject json = QJsonDocument::fromJson(text).object();
    const auto reply = Vrel::Glent::Logic::Engineries::HistoryReply::parse(json);
    chart.setData(0, reply.points, false);
    return clock.nsecsElapsed() / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Vrel::Glent::System::CoreOptions options(dir.filePath("glent.conf")); // polygonal series
    QQuickWindow window;
    window.resize(1920, 1080);
    auto *chart = new Chart(window.contentItem());
    chart->setSize(QSizeF(1920, 1080));
    chart->setLineColor(Qt::red);
    auto *reference = new StaticSeries(window.contentItem());
    reference->setVisible(false);
    window.show();

    const auto idle = [](int) {};
    frames(window, *chart, 5, idle); // first frames make the texture and the program
    const double empty = percentile(frames(window, *chart, 30, idle), 0.5);

    chart->resizeGraphs(1);
    chart->setLineColor(0, Qt::red);
    const SeriesMap year = history(365);
    // A new interval hides the series until data for it arrives: the interval first, then the data.
    chart->setInterval(XAxis::Year);
    chart->setAlignEnd(true);
    QElapsedTimer clock;
    clock.start();
    chart->setData(0, year, false);
    const double setDataMs = clock.nsecsElapsed() / 1e6;
    const double yearWindow = percentile(frames(window, *chart, 20, idle), 0.5);
    const StaticSeries::Scene yearScene = sceneOf(*chart);
    const double yearWindowRef = percentile(referenceFrames(window, *chart, *reference, 20), 0.5);

    chart->setSize(QSizeF(354, 414)); // a dashboard tile
    frames(window, *chart, 3, idle);
    const double yearTile = percentile(frames(window, *chart, 20, idle), 0.5);
    const double yearTileRef = percentile(referenceFrames(window, *chart, *reference, 20), 0.5);
    chart->setSize(QSizeF(1920, 1080));

    chart->setInterval(XAxis::Hour);
    chart->setAlignEnd(true);
    chart->setData(0, year, true);
    frames(window, *chart, 40, idle); // past the reveal
    const double hourOverYear = percentile(frames(window, *chart, 30, idle), 0.5);
    const std::vector<double> panRef = referenceFrames(window, *chart, *reference, 120);

    chart->setAlignEnd(false);
    const QDateTime start = chart->grid().fvd();
    const std::vector<double> pan =
        frames(window, *chart, 120, [&](int i) { chart->setFVD(start.addSecs(-120LL * (i + 1))); });

    chart->setData(0, history(1), true);
    chart->setAlignEnd(true);
    frames(window, *chart, 40, idle); // past the reveal
    const double hourOverDay = percentile(frames(window, *chart, 30, idle), 0.5);

    const double reply10k = parseAndMerge(*chart, 10000);
    const double reply200k = parseAndMerge(*chart, 200000);

    QJsonObject result{{"bench", "chart"},
                       {"size", "1920x1080"},
                       {"samples", year.size()},
                       {"year_vertices", yearScene.fill.size() + yearScene.lines.size()},
                       {"empty_frame_ms_p50", empty},
                       {"hour_over_year_ms_p50", hourOverYear},
                       {"hour_over_day_ms_p50", hourOverDay},
                       {"set_year_ms", setDataMs},
                       {"reply_10k_parse_merge_ms", reply10k},
                       {"reply_200k_parse_merge_ms", reply200k}};
    // A figure, its reference and their ratio (goals: frames at most 1.5 times the reference, the
    // pan's 95th percentile within one 60 Hz frame of the reference's).
    const auto beside = [&result](const QString &name, double ms, double ref) {
        result.insert(name + "_ms", ms);
        result.insert(name + "_ref_ms", ref);
        result.insert(name + "_ratio", ref > 0 ? ms / ref : 0.0);
    };
    beside("year_window_p50", yearWindow, yearWindowRef);
    beside("year_window_tile_p50", yearTile, yearTileRef);
    beside("pan_p50", percentile(pan, 0.5), percentile(panRef, 0.5));
    beside("pan_p95", percentile(pan, 0.95), percentile(panRef, 0.95));
    result.insert("pan_p95_over_ref_ms", percentile(pan, 0.95) - percentile(panRef, 0.95));
    std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
