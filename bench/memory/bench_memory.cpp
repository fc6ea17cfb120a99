// Memory: resident size (VmRSS) and proportional set size (PSS) of the program showing demo
// building 5 at 1920x1080, settled and held still (GLENT_DEMO=paused), against the bare reference
// window. Where it goes: the resident size at each start-up phase (the program's start-up log), the
// geometry the project holds on the CPU side, and the PSS of the settled program by kind of mapping
// (GL driver, Qt, other libraries, heap and anonymous memory). Three rounds, interleaved; medians.
// One JSON line last.
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <cstdio>

using GlentBench::ChildProcess;
using GlentBench::median;

namespace {

// Quiet and cap times match settle's: two seconds without a frame line, at most 30 s of waiting.
constexpr int Rounds = 3;
constexpr int TimeoutMs = 120000;
constexpr int QuietMs = 2000;
constexpr int SettleCapMs = 30000;
const QStringList WindowArgs{QStringLiteral("--windowed"), QStringLiteral("1920x1080")};

// Reads the child's output in 100 ms steps and returns after QuietMs with no new frameLine, or
// after SettleCapMs even if frames keep coming.
void settle(ChildProcess &child, const QByteArray &frameLine)
{
    QElapsedTimer cap;
    cap.start();
    int seen = child.count(frameLine);
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < QuietMs && cap.elapsed() < SettleCapMs) {
        child.readFor(100);
        if (child.count(frameLine) != seen) {
            seen = child.count(frameLine);
            quiet.restart();
        }
    }
}

// PSS in KiB by kind of mapping, from /proc/<pid>/smaps.
QMap<QString, double> pssByKind(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    QMap<QString, double> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    QString kind;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Mapping headers begin with an address range; the path is the sixth field on, joined
        // again so paths with spaces stay whole, and the kind set here holds for the Pss lines
        // that follow until the next header.
        if (header.match(line).hasMatch()) {
            const QStringList parts = line.simplified().split(QLatin1Char(' '));
            const QString path = parts.size() >= 6 ? parts.mid(5).join(QLatin1Char(' ')) : QString();
            // The order of tests matters: "[heap]" and "[anon" are caught before the general '['
            // case, and GL driver libraries such as libGL are caught before the general ".so"
            // case.
            if (path.isEmpty() || path.startsWith(QLatin1String("[heap]")) ||
                path.startsWith(QLatin1String("[anon")))
                kind = QStringLiteral("heap and anonymous");
            else if (path.contains(QLatin1String("/dri/")) || path.contains(QLatin1String("LLVM")) ||
                     path.contains(QLatin1String("libgallium")) || path.contains(QLatin1String("libGL")) ||
                     path.contains(QLatin1String("mesa")) || path.contains(QLatin1String("libdrm")))
                kind = QStringLiteral("GL driver");
            else if (path.contains(QLatin1String("libQt5")))
                kind = QStringLiteral("Qt libraries");
            else if (path.contains(QLatin1String(".so")))
                kind = QStringLiteral("other libraries");
            else if (path.startsWith(QLatin1Char('[')))
                kind = QStringLiteral("stack and kernel");
            else
                kind = QStringLiteral("program and other files");
        } else if (line.startsWith(QLatin1String("Pss:"))) {
            // A line such as "Pss:   123 kB" adds 123 to the current kind.
            out[kind] += line.mid(4).simplified().split(QLatin1Char(' ')).value(0).toDouble();
        }
    }
    return out;
}

struct Reading
{
    // Sizes in kB; -1 marks a reading that was not taken.
    double rss = -1;
    double pss = -1;
    QMap<QString, double> kinds;
};

Reading read(const ChildProcess &child)
{
    Reading r;
    r.rss = double(GlentBench::residentKb(child.pid()));
    r.pss = double(GlentBench::proportionalKb(child.pid()));
    r.kinds = pssByKind(child.pid());
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QVector<double> refRss, refPss, rss, pss, geometryKb;
    QMap<QString, QVector<double>> kinds, refKinds, phaseRss, phaseMs;
    static const QRegularExpression phaseLine(
        QStringLiteral("glent\\.startup: (.+?) at (\\d+) ms, resident (\\d+) kB"));
    static const QRegularExpression geometryHeld(QStringLiteral("geometry held (\\d+) kB"));

    // Each round runs the reference and then glent, each in its own block, so one child object is
    // gone before the next is made.
    for (int round = 0; round < Rounds; ++round) {
        {
            QProcessEnvironment env;
            env.insert(QStringLiteral("REFERENCE_FRAME_LOG"), QStringLiteral("1"));
            ChildProcess ref(QStringLiteral("reference_window"), WindowArgs, {}, env);
            if (ref.waitFor("first frame drawn", TimeoutMs) < 0) {
                std::fprintf(stderr, "bench_memory: the reference drew nothing:\n%s\n",
                             ref.log().constData());
                return 1;
            }
            settle(ref, "frame ");
            const Reading r = read(ref);
            refRss << r.rss;
            refPss << r.pss;
            // A kind missing in one round simply has fewer samples for its median.
            for (auto it = r.kinds.begin(); it != r.kinds.end(); ++it)
                refKinds[it.key()] << it.value();
        }
        {
            QProcessEnvironment env;
            env.insert(QStringLiteral("GLENT_DEMO"), QStringLiteral("paused"));
            ChildProcess glent(QStringLiteral("glent"),
                               WindowArgs + QStringList{QStringLiteral("--demo"), QStringLiteral("5")},
                               QStringLiteral("glent.frames.info=true;glent.startup.info=true"), env);
            if (glent.waitFor("glent.startup: first project frame", TimeoutMs) < 0) {
                std::fprintf(stderr, "bench_memory: glent showed no project:\n%s\n", glent.log().constData());
                return 1;
            }
            settle(glent, "glent.frames: frame ");
            const Reading r = read(glent);
            rss << r.rss;
            pss << r.pss;
            for (auto it = r.kinds.begin(); it != r.kinds.end(); ++it)
                kinds[it.key()] << it.value();
            const QString log = QString::fromUtf8(glent.log());
            // Only the first line for each phase name counts in each round.
            QSet<QString> seen;
            auto it = phaseLine.globalMatch(log);
            while (it.hasNext()) {
                const auto m = it.next();
                if (!seen.contains(m.captured(1))) {
                    seen.insert(m.captured(1));
                    phaseMs[m.captured(1)] << m.captured(2).toDouble();
                    phaseRss[m.captured(1)] << m.captured(3).toDouble();
                }
            }
            // Only the first "geometry held" line of the log is used.
            const auto g = geometryHeld.match(log);
            if (g.hasMatch())
                geometryKb << g.captured(1).toDouble();
        }
    }

    const double rRss = median(refRss), rPss = median(refPss), gRss = median(rss), gPss = median(pss);
    std::printf("settled, demo building 5, 1920x1080 (medians of %d):\n", Rounds);
    std::printf("  reference window  resident %7.0f kB, PSS %7.0f kB\n", rRss, rPss);
    // Ratios are 0 when the reference reading is 0 or less.
    std::printf("  glent             resident %7.0f kB, PSS %7.0f kB (%.2fx, %.2fx)\n", gRss, gPss,
                rRss > 0 ? gRss / rRss : 0, rPss > 0 ? gPss / rPss : 0);
    std::printf("  project geometry held on the CPU side: %.0f kB\n", median(geometryKb));

    std::printf("resident size by start-up phase (kB, +kB since the phase before):\n");
    // In the order the phases happened (by their median times).
    QVector<QPair<double, QString>> ordered;
    // phaseMs is keyed by name, so it iterates alphabetically; sorting the pairs by median time
    // gives the order of start-up, with the name breaking ties.
    for (auto it = phaseMs.begin(); it != phaseMs.end(); ++it)
        ordered.append({median(it.value()), it.key()});
    std::sort(ordered.begin(), ordered.end());
    QJsonObject phases;
    // Starting from 0, the first phase's delta is its whole resident size.
    double before = 0;
    for (const auto &p : ordered) {
        const double kb = median(phaseRss.value(p.second));
        std::printf("  %8.0f  %+8.0f  %s\n", kb, kb - before, qPrintable(p.second));
        phases[p.second] = kb;
        before = kb;
    }
    std::printf("PSS by kind of mapping (kB): glent / reference\n");
    QJsonObject byKind;
    // Only kinds found in glent's mappings are listed; the reference figure is taken for the same
    // kind.
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        const double g = median(it.value());
        const double r = median(refKinds.value(it.key()));
        std::printf("  %-26s %8.0f / %8.0f\n", qPrintable(it.key()), g, r);
        QJsonObject k;
        k["glent_kb"] = g;
        k["reference_kb"] = r;
        byKind[it.key()] = k;
    }

    QJsonObject out;
    out["bench"] = "memory";
    out["reference_rss_kb"] = rRss;
    out["reference_pss_kb"] = rPss;
    out["rss_kb"] = gRss;
    out["pss_kb"] = gPss;
    out["ratio_rss"] = rRss > 0 ? gRss / rRss : 0;
    out["ratio_pss"] = rPss > 0 ? gPss / rPss : 0;
    out["geometry_held_kb"] = median(geometryKb);
    out["rss_by_phase_kb"] = phases;
    out["pss_by_kind"] = byKind;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
