// Frame times of a 1920x1080 chart in a real window: a year of 5-minute samples (105,120) shown as a
// year, an hour window over a day and over a year of history, and a pan of 120 moves; beside them the
// frame of the same chart without series (window, texture and painter alone). Also the GUI-thread
// time of handing the year to the chart. One JSON line last.
#include "Engine/Charts/Chart.h"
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
std::vector<double> frames(QQuickWindow &window, Chart &chart, int count,
                           const std::function<void(int)> &step)
{
    std::vector<double> out;
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        step(i);
        chart.Update();
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        clock.start();
        loop.exec();
        out.push_back(clock.nsecsElapsed() / 1e6);
    }
    return out;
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
    window.show();

    const auto idle = [](int) {};
    frames(window, *chart, 5, idle); // first frames make the texture and the program
    const double empty = percentile(frames(window, *chart, 30, idle), 0.5);

    chart->resizeGraphs(1);
    chart->setLineColor(0, Qt::red);
    const SeriesMap year = history(365);
    QElapsedTimer clock;
    clock.start();
    chart->setData(0, year, false);
    const double setDataMs = clock.nsecsElapsed() / 1e6;

    chart->setInterval(XAxis::Year);
    chart->setAlignEnd(true);
    const double yearWindow = percentile(frames(window, *chart, 20, idle), 0.5);

    chart->setInterval(XAxis::Hour);
    chart->setAlignEnd(true);
    const double hourOverYear = percentile(frames(window, *chart, 30, idle), 0.5);

    chart->setAlignEnd(false);
    const QDateTime start = chart->grid().fvd();
    const std::vector<double> pan =
        frames(window, *chart, 120, [&](int i) { chart->setFVD(start.addSecs(-120LL * (i + 1))); });

    chart->setData(0, history(1), true);
    chart->setAlignEnd(true);
    frames(window, *chart, 40, idle); // past the reveal
    const double hourOverDay = percentile(frames(window, *chart, 30, idle), 0.5);

    QJsonObject result{{"bench", "chart"},
                       {"size", "1920x1080"},
                       {"samples", year.size()},
                       {"empty_frame_ms_p50", empty},
                       {"year_window_ms_p50", yearWindow},
                       {"hour_over_year_ms_p50", hourOverYear},
                       {"hour_over_day_ms_p50", hourOverDay},
                       {"pan_ms_p50", percentile(pan, 0.5)},
                       {"pan_ms_p95", percentile(pan, 0.95)},
                       {"set_year_ms", setDataMs}};
    std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
