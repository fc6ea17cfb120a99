// Light switching latency: a switching light and a dimmer of the small lit storey, driven over a
// real link through glent-sim on loopback, each command timed from the call on the light to the
// moment its control has repainted its surface in the new state (the controller's report has come
// back and been decoded). The last line is one JSON object with the figures.

#include "LightingProject.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

using namespace Vrel::Glent;
namespace E = Logic::Engineries;
namespace P = Logic::Project;
namespace LP = LightingProject;

namespace {

// Each round times one switching command and one dimming command; the run only counts as ok when
// all 400 of each were measured.
constexpr int Rounds = 400;

void note(const QString &line)
{
    // Qt::endl flushes as well, so each line shows as soon as it is written, even when stdout is a
    // pipe.
    QTextStream(stdout) << line << Qt::endl;
}

// Looks the record up by id among data.engineries and casts it to R; a record of another type
// makes the reference dynamic_cast throw std::bad_cast, and an unknown id ends the program through
// qFatal.
template <class R> const R &rec(const P::Data &data, qint32 id)
{
    for (const auto &r : data.engineries) {
        if (r->id == id)
            return dynamic_cast<const R &>(*r);
    }
    qFatal("no record %d", id);
}

// Runs the event loop until `done` holds or `ms` pass; false on time-out.
template <class F> bool waitUntil(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    // The time-out is checked only between passes of the event loop, so a wait can run past `ms`
    // by up to one pass.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// All times are in milliseconds; rounds is the number of samples actually measured, which is fewer
// than Rounds when a round timed out.
struct Figures
{
    double medianMs = 0, p95Ms = 0, maxMs = 0;
    int rounds = 0;
};

// Takes the vector by value so it can sort its own copy. For 400 samples the median is element 200
// of the sorted list (the upper of the two middle ones) and the p95 is element int(400 * 0.95) =
// 380; qMin keeps the index in range for small counts, e.g. one sample gives index 0 for both.
Figures summarise(QVector<double> ms)
{
    Figures f;
    f.rounds = ms.size();
    // With no samples every figure stays 0 and rounds 0, which is enough to make the run fail.
    if (ms.isEmpty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms.at(ms.size() / 2);
    f.p95Ms = ms.at(qMin(ms.size() - 1, int(ms.size() * 0.95)));
    f.maxMs = ms.last();
    return f;
}

// The first field of /proc/loadavg is the one-minute load average, reported next to the figures so
// busy machines can be spotted; -1 when the file can't be read.
double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    System::CoreOptions options;
    options.setLoopback(false);

    // The temporary directory and the project written into it are removed when `work` goes out of
    // scope at the end of main.
    QTemporaryDir work;
    const QString project = QDir(work.path()).filePath(QStringLiteral("storey.vrp"));
    QFile file(project);
    // A failed open or an empty write ends the run with exit code 1 before glent-sim is started.
    if (!file.open(QIODevice::WriteOnly) || file.write(LP::bytes()) <= 0)
        return 1;
    file.close();

    QProcess sim;
    // Port 0 lets glent-sim pick the port; it is read back from the first line glent-sim prints.
    sim.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("glent-sim")),
              {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--project"), project});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        note(QStringLiteral("glent-sim did not start: ") + sim.errorString());
        return 1;
    }
    const QString ready = QString::fromUtf8(sim.readLine()).trimmed();
    const quint16 port =
        quint16(ready.section(QLatin1Char(':'), -1).section(QLatin1Char(' '), 0, 0).toUInt());
    note(QStringLiteral("glent-sim: ") + ready);
    // Its printed lines are not needed here; drop them so its pipe never fills.
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&sim] { sim.readAllStandardOutput(); });

    Synchronizer::VrexManager link(Synchronizer::VrexManager::PROTOCOL_V3, nullptr, 2000, false);
    bool loaded = false;
    // The flag is set from the projectLoaded signal, which only fires while the event loop runs
    // inside waitUntil.
    QObject::connect(&link, &Synchronizer::VrexManager::projectLoaded, [&loaded] { loaded = true; });
    link.start(QStringLiteral("127.0.0.1"), port);
    if (!waitUntil([&] { return loaded; }, 10000)) {
        note(QStringLiteral("no project from glent-sim"));
        return 1;
    }

    const P::Data data = LP::records();
    E::SwitchingLightObject hall(rec<P::SwitchingLight>(data, LP::Switching), link);
    E::DimmingLightObject lounge(rec<P::DimmingLight>(data, LP::Dimming), link);
    // Each control is bound to a bare Engine::Control with a single surface named "S"; the timing
    // loops read that surface's fill colour to see the repaint.
    Engine::Control hallRecord, loungeRecord;
    hallRecord.surfaces.insert(QStringLiteral("S"), Engine::Surface());
    loungeRecord.surfaces.insert(QStringLiteral("S"), Engine::Surface());
    auto hallControl = hall.getControl({});
    auto loungeControl = lounge.getControl({});
    hallControl->setControl(&hallRecord);
    loungeControl->setControl(&loungeRecord);
    hallControl->initSurfaces(true);
    loungeControl->initSurfaces(true);
    hallControl->Awake();
    loungeControl->Awake();
    // Commands are only timed once both lights report valid, so the first round does not include
    // the link's start-up.
    if (!waitUntil([&] { return hall.isValid() && lounge.isValid(); }, 10000)) {
        note(QStringLiteral("the lights never became valid"));
        return 1;
    }

    QVector<double> switching, dimming;
    QElapsedTimer clock;
    for (int i = 0; i < Rounds; ++i) {
        // Toggling from the current state makes every round a real change of state.
        const bool on = !hall.isOn();
        clock.start();
        hall.setState(on);
        // Switching is done when the fill's alpha being above 0 matches the requested state; a 5 s
        // time-out stops the loop, leaving fewer samples and ok false.
        if (!waitUntil([&] { return (hallRecord.surface("S")->fillColor.alpha() > 0) == on; }, 5000))
            break;
        // nsecsElapsed divided by 1e6 keeps sub-millisecond resolution in the milliseconds stored.
        switching.append(clock.nsecsElapsed() / 1e6);

        const int step = (i % 4) + 1; // positions 1..4 of 5: 25, 50, 75, 100 percent
        clock.start();
        lounge.released(step);
        // Dimming is done when alphaF is within 1e-3 of step * 0.25, e.g. step 3 waits for 0.75.
        if (!waitUntil(
                [&] { return qAbs(loungeRecord.surface("S")->fillColor.alphaF() - step * 0.25) < 1e-3; },
                5000))
            break;
        dimming.append(clock.nsecsElapsed() / 1e6);
    }
    sim.kill();
    sim.waitForFinished(3000);

    const Figures s = summarise(switching);
    const Figures d = summarise(dimming);
    note(QStringLiteral("switching: %1 rounds, median %2 ms, p95 %3 ms, max %4 ms")
             .arg(s.rounds)
             .arg(s.medianMs, 0, 'f', 3)
             .arg(s.p95Ms, 0, 'f', 3)
             .arg(s.maxMs, 0, 'f', 3));
    note(QStringLiteral("dimming: %1 rounds, median %2 ms, p95 %3 ms, max %4 ms")
             .arg(d.rounds)
             .arg(d.medianMs, 0, 'f', 3)
             .arg(d.p95Ms, 0, 'f', 3)
             .arg(d.maxMs, 0, 'f', 3));
    // Both series must be complete; an early break in either makes the run fail.
    const bool ok = s.rounds == Rounds && d.rounds == Rounds;
    // Figures are rounded to three decimals (microseconds); goal_met needs a complete run with
    // both p95 values at or under 20 ms.
    QJsonObject json{{QStringLiteral("bench"), QStringLiteral("latency")},
                     {QStringLiteral("rounds"), Rounds},
                     {QStringLiteral("ok"), ok},
                     {QStringLiteral("switching_median_ms"), qRound(s.medianMs * 1000) / 1000.0},
                     {QStringLiteral("switching_p95_ms"), qRound(s.p95Ms * 1000) / 1000.0},
                     {QStringLiteral("switching_max_ms"), qRound(s.maxMs * 1000) / 1000.0},
                     {QStringLiteral("dimming_median_ms"), qRound(d.medianMs * 1000) / 1000.0},
                     {QStringLiteral("dimming_p95_ms"), qRound(d.p95Ms * 1000) / 1000.0},
                     {QStringLiteral("dimming_max_ms"), qRound(d.maxMs * 1000) / 1000.0},
                     {QStringLiteral("load_average_1min"), loadAverage()},
                     {QStringLiteral("goal_met"), ok && s.p95Ms <= 20 && d.p95Ms <= 20}};
    note(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    return ok ? 0 : 1;
}
