// Start time: `glent --windowed 1920x1080 --quit-after-first-frame` (the built-in demo, as `make run`
// starts it) against the bare reference window started the same way, 10 runs each, interleaved, on
// the display the benchmark runs on. Measured from starting the child to reading its first-frame line.
// Each program keeps its home between its runs, as a panel that starts again keeps its caches
// (compiled QML, shaders); one run each warms them first. A third run per round keeps the program going until
// the first frame showing the project. The program's start-up log ("glent.startup") gives where the time
// goes; the medians of its phases are printed. One JSON line last.
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <cstdio>

using GlentBench::ChildProcess;
using GlentBench::median;

namespace {

constexpr int Rounds = 10;
constexpr int TimeoutMs = 120000;
const QStringList WindowArgs{QStringLiteral("--windowed"), QStringLiteral("1920x1080")};
const QString StartupLog = QStringLiteral("glent.startup.info=true");

// "glent.startup: <phase> at <ms> ms" lines of a log, by phase.
QMap<QString, double> phases(const QByteArray &log)
{
    static const QRegularExpression line(QStringLiteral("glent\\.startup: (.+?) at (\\d+) ms"));
    QMap<QString, double> out;
    auto it = line.globalMatch(QString::fromUtf8(log));
    while (it.hasNext()) {
        const auto m = it.next();
        if (!out.contains(m.captured(1)))
            out.insert(m.captured(1), m.captured(2).toDouble());
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QVector<double> reference;
    QVector<double> firstFrame;
    QVector<double> projectFrame;
    QMap<QString, QVector<double>> phaseTimes;
    QTemporaryDir refHome;
    QTemporaryDir glentHome;
    const QStringList quitArgs = WindowArgs + QStringList{QStringLiteral("--quit-after-first-frame")};
    {
        ChildProcess warmRef(QStringLiteral("reference_window"), quitArgs, {}, {}, refHome.path());
        warmRef.waitForExit(TimeoutMs);
        ChildProcess warmGlent(QStringLiteral("glent"), quitArgs, {}, {}, glentHome.path());
        warmGlent.waitForExit(TimeoutMs);
    }

    for (int round = 0; round < Rounds; ++round) {
        {
            ChildProcess ref(QStringLiteral("reference_window"), quitArgs, {}, {}, refHome.path());
            const qint64 ms = ref.waitFor("first frame drawn", TimeoutMs);
            ref.waitForExit(TimeoutMs);
            if (ms < 0) {
                std::fprintf(stderr, "bench_start: the reference drew nothing:\n%s\n", ref.log().constData());
                return 1;
            }
            reference << double(ms);
        }
        {
            ChildProcess glent(QStringLiteral("glent"), quitArgs, StartupLog, {}, glentHome.path());
            const qint64 ms = glent.waitFor("glent: first frame drawn", TimeoutMs);
            glent.waitForExit(TimeoutMs);
            if (ms < 0) {
                std::fprintf(stderr, "bench_start: glent drew nothing:\n%s\n", glent.log().constData());
                return 1;
            }
            firstFrame << double(ms);
        }
        {
            // The same start, kept running until the project is on the screen.
            ChildProcess glent(QStringLiteral("glent"), WindowArgs, StartupLog, {}, glentHome.path());
            const qint64 ms = glent.waitFor("glent.startup: first project frame", TimeoutMs);
            glent.stop();
            if (ms < 0) {
                std::fprintf(stderr, "bench_start: glent showed no project:\n%s\n", glent.log().constData());
                return 1;
            }
            projectFrame << double(ms);
            const QMap<QString, double> p = phases(glent.log());
            for (auto it = p.begin(); it != p.end(); ++it)
                phaseTimes[it.key()] << it.value();
        }
    }

    const double ref = median(reference);
    const double first = median(firstFrame);
    const double project = median(projectFrame);
    std::printf("reference window: first frame %.0f ms (median of %d)\n", ref, Rounds);
    std::printf("glent: first frame %.0f ms, first frame with the project %.0f ms (medians of %d)\n", first,
                project, Rounds);
    // The phases in the order they happened (by their medians), each with the time since the one before.
    QVector<QPair<double, QString>> ordered;
    for (auto it = phaseTimes.begin(); it != phaseTimes.end(); ++it)
        ordered.append({median(it.value()), it.key()});
    std::sort(ordered.begin(), ordered.end());
    QJsonObject phaseJson;
    double before = 0;
    std::printf("where the time goes (median ms since process start, +ms since the phase before):\n");
    for (const auto &p : ordered) {
        std::printf("  %6.0f  +%5.0f  %s\n", p.first, p.first - before, qPrintable(p.second));
        phaseJson[p.second] = p.first;
        before = p.first;
    }

    QJsonObject out;
    out["bench"] = "start";
    out["runs"] = Rounds;
    out["reference_first_frame_ms"] = ref;
    out["first_frame_ms"] = first;
    out["ratio_first_frame"] = ref > 0 ? first / ref : 0;
    out["project_frame_ms"] = project;
    out["ratio_project_frame"] = ref > 0 ? project / ref : 0;
    out["phases_ms"] = phaseJson;
    out["goal_ratio"] = 3.0;
    out["goal_met"] = ref > 0 && first / ref <= 3.0;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
