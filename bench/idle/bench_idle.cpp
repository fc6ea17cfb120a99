// Idle: the program on the built-in demo at 1920x1080, left alone once it has settled, for a window
// of 10 s: frames swapped (its frame log, "glent.frames") and CPU time (user + system, from /proc).
//   paused   the simulated building held still (GLENT_DEMO=paused): goal 0 frames, under 1% of a core
//   running  the simulated building as it runs by default (readings change every second)
//   walk     the walk-through of an unattended panel (GLENT_DEMO=walk): CPU and frames per demo step
// The reference is the bare Qt Quick window left alone the same way. Three rounds, interleaved;
// medians. One JSON line last.
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using GlentBench::ChildProcess;
using GlentBench::median;

namespace {

constexpr int Rounds = 3;
constexpr int WindowMs = 10000;
constexpr int TimeoutMs = 120000;
// Settled: no frame for this long (at most SettleCapMs after the project is on the screen).
constexpr int QuietMs = 2000;
constexpr int SettleCapMs = 30000;
// The walk-through's step (the settings' default AwayStepTimeout).
constexpr int DemoStepMs = 2500;
const QStringList WindowArgs{QStringLiteral("--windowed"), QStringLiteral("1920x1080")};

struct Sample
{
    double frames = -1;
    double cpuMs = -1;
};

// Waits until no frame line came for QuietMs, then counts frames and CPU time over the window.
Sample measure(ChildProcess &child, const QByteArray &frameLine, bool waitQuiet)
{
    if (waitQuiet) {
        QElapsedTimer settle;
        settle.start();
        int seen = child.count(frameLine);
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < QuietMs && settle.elapsed() < SettleCapMs) {
            child.readFor(100);
            const int now = child.count(frameLine);
            if (now != seen) {
                seen = now;
                quiet.restart();
            }
        }
    }
    Sample s;
    const int from = child.log().size();
    const qint64 cpuBefore = GlentBench::cpuMs(child.pid());
    child.readFor(WindowMs);
    const qint64 cpuAfter = GlentBench::cpuMs(child.pid());
    s.frames = child.count(frameLine, from);
    if (cpuBefore >= 0 && cpuAfter >= 0)
        s.cpuMs = double(cpuAfter - cpuBefore);
    return s;
}

bool glentSample(const QByteArray &pace, bool waitQuiet, QVector<double> &frames, QVector<double> &cpu)
{
    QProcessEnvironment env;
    if (!pace.isEmpty())
        env.insert(QStringLiteral("GLENT_DEMO"), QString::fromLatin1(pace));
    ChildProcess glent(QStringLiteral("glent"), WindowArgs,
                       QStringLiteral("glent.frames.info=true;glent.startup.info=true"), env);
    if (glent.waitFor("glent.startup: first project frame", TimeoutMs) < 0) {
        std::fprintf(stderr, "bench_idle: glent showed no project:\n%s\n", glent.log().constData());
        return false;
    }
    const Sample s = measure(glent, "glent.frames: frame ", waitQuiet);
    frames << s.frames;
    cpu << s.cpuMs;
    return s.cpuMs >= 0;
}

double percentOfCore(double cpuMs)
{
    return cpuMs * 100.0 / WindowMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QVector<double> refFrames, refCpu, pausedFrames, pausedCpu, runFrames, runCpu, walkFrames, walkCpu;
    for (int round = 0; round < Rounds; ++round) {
        {
            QProcessEnvironment env;
            env.insert(QStringLiteral("REFERENCE_FRAME_LOG"), QStringLiteral("1"));
            ChildProcess ref(QStringLiteral("reference_window"), WindowArgs, {}, env);
            if (ref.waitFor("first frame drawn", TimeoutMs) < 0) {
                std::fprintf(stderr, "bench_idle: the reference drew nothing:\n%s\n", ref.log().constData());
                return 1;
            }
            const Sample s = measure(ref, "frame ", true);
            refFrames << s.frames;
            refCpu << s.cpuMs;
        }
        if (!glentSample("paused", true, pausedFrames, pausedCpu) ||
            !glentSample(QByteArray(), true, runFrames, runCpu) ||
            !glentSample("walk", false, walkFrames, walkCpu))
            return 1;
    }

    const double steps = double(WindowMs) / DemoStepMs;
    const double refF = median(refFrames), refC = median(refCpu);
    const double pausedF = median(pausedFrames), pausedC = median(pausedCpu);
    const double runF = median(runFrames), runC = median(runCpu);
    const double walkF = median(walkFrames), walkC = median(walkCpu);
    std::printf("over %d s left alone (medians of %d):\n", WindowMs / 1000, Rounds);
    std::printf("  reference window   %4.0f frames, CPU %6.0f ms (%.2f%% of a core)\n", refF, refC,
                percentOfCore(refC));
    std::printf("  paused demo        %4.0f frames, CPU %6.0f ms (%.2f%% of a core)\n", pausedF, pausedC,
                percentOfCore(pausedC));
    std::printf("  running demo       %4.0f frames, CPU %6.0f ms (%.2f%% of a core)\n", runF, runC,
                percentOfCore(runC));
    std::printf(
        "  walk-through       %4.0f frames, CPU %6.0f ms: %.1f frames and %.0f ms CPU per demo step\n", walkF,
        walkC, walkF / steps, walkC / steps);

    QJsonObject out;
    out["bench"] = "idle";
    out["window_s"] = WindowMs / 1000;
    out["reference_frames"] = refF;
    out["reference_cpu_pct"] = percentOfCore(refC);
    out["paused_frames"] = pausedF;
    out["paused_cpu_pct"] = percentOfCore(pausedC);
    out["ratio_paused_cpu"] = refC > 0 ? pausedC / refC : 0;
    out["running_frames_per_s"] = runF * 1000.0 / WindowMs;
    out["running_cpu_pct"] = percentOfCore(runC);
    out["walk_frames_per_step"] = walkF / steps;
    out["walk_cpu_ms_per_step"] = walkC / steps;
    out["goal_frames"] = 0;
    out["goal_cpu_pct"] = 1.0;
    out["goal_met"] = pausedF == 0 && percentOfCore(pausedC) < 1.0;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
