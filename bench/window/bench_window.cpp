// The frame of the real application window against a bare window, in one run. The subject is the
// whole program (its QML screens, the loopback demo) showing the heaviest view of the demo
// building 5 at 1920x1080; the reference is a bare Qt Quick window that draws the same triangles
// from one static vertex buffer into the same kind of offscreen buffer and shows it through a
// texture node. Both are driven frame after frame (the next frame is asked for when the last was
// swapped); the figures are the medians of the intervals between swaps, plain and multisampled,
// interleaved over several rounds, and the time the GUI thread waits in the synchronisation per
// frame. One JSON line last.
#include "BenchScene.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Render/SGMnemoFrame3D.h"
#include "Engine/Render/SGMnemoNode.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "ReferenceItem.h"
#include "System/CommandLine.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::CommandLine;
using Vrel::Glent::System::GlentApp;

namespace {

constexpr int W = 1920, H = 1080;

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

void pause(int ms)
{
    waitFor([] { return false; }, ms);
}

// Per frame, timed on the render thread: the synchronisation (the GUI thread waits all along),
// the render phase up to the end of the scene graph's drawing, the swap, and the interval between
// swaps.
struct Timings
{
    std::vector<double> interval, sync, render, swap;
    // Processor time of the whole process (every thread, the GL's own included) per frame: less
    // sensitive than the intervals to what else the machine runs.
    std::vector<double> cpu;

    void append(const Timings &o)
    {
        interval.insert(interval.end(), o.interval.begin(), o.interval.end());
        sync.insert(sync.end(), o.sync.begin(), o.sync.end());
        render.insert(render.end(), o.render.begin(), o.render.end());
        swap.insert(swap.end(), o.swap.begin(), o.swap.end());
        cpu.insert(cpu.end(), o.cpu.begin(), o.cpu.end());
    }
};

// Drives `frames` frames of the window (after `warmup` left out); `request` asks for the next.
Timings drive(QQuickWindow *window, QObject *context, const std::function<void()> &request, int frames,
              int warmup = 3)
{
    Timings t;
    QMutex mutex;
    QElapsedTimer clock;
    clock.start();
    qint64 syncStart = 0, syncEnd = 0, renderEnd = 0, lastSwap = -1;
    int swapped = 0;
    bool done = false;
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    QList<QMetaObject::Connection> links;
    links << QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [&] {
            QMutexLocker lock(&mutex);
            syncStart = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    links << QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [&] {
            QMutexLocker lock(&mutex);
            syncEnd = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    links << QObject::connect(
        window, &QQuickWindow::afterRendering, window,
        [&] {
            QMutexLocker lock(&mutex);
            renderEnd = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    links << QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            QMutexLocker lock(&mutex);
            const qint64 now = clock.nsecsElapsed();
            if (done)
                return;
            if (swapped >= warmup && lastSwap >= 0 && syncEnd >= syncStart && syncStart > lastSwap) {
                t.interval.push_back(ms(now - lastSwap));
                t.sync.push_back(ms(syncEnd - syncStart));
                t.render.push_back(ms(renderEnd - syncEnd));
                t.swap.push_back(ms(now - renderEnd));
            }
            lastSwap = now;
            ++swapped;
            if (int(t.interval.size()) >= frames)
                done = true;
            else
                QMetaObject::invokeMethod(context, request, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    double cpuStart = 0;
    int cpuFrames = 0;
    const auto counted = [&] {
        QMutexLocker lock(&mutex);
        return int(t.interval.size());
    };
    request();
    waitFor([&] { return counted() > 0; }, 120000);
    cpuStart = cpuMs();
    cpuFrames = counted();
    waitFor(
        [&] {
            QMutexLocker lock(&mutex);
            return done;
        },
        120000);
    const int n = counted() - cpuFrames;
    if (n > 0)
        t.cpu.push_back((cpuMs() - cpuStart) / n);
    {
        QMutexLocker lock(&mutex);
        done = true;
    }
    for (const auto &c : links)
        QObject::disconnect(c);
    return t;
}
// BENCH_DUMP=1: the visible items with contents that cover more than a small part of the window,
// to see what the scene graph draws besides the scene.
void dumpItems(QQuickItem *item, int depth)
{
    if (!item || !item->isVisible())
        return;
    const QRectF r = item->mapRectToScene(item->boundingRect());
    if ((item->flags() & QQuickItem::ItemHasContents) && r.width() * r.height() > 0.02 * W * H)
        std::printf("%*s%s '%s' %.0fx%.0f at %.0f,%.0f opacity %.2f clip %d layer %d\n", depth * 2, "",
                    item->metaObject()->className(), qPrintable(item->objectName()), r.width(), r.height(),
                    r.x(), r.y(), item->opacity(), int(item->clip()),
                    item->property("layer.enabled").toInt());
    for (QQuickItem *c : item->childItems())
        dumpItems(c, depth + 1);
}

struct Figures
{
    Timings plain, msaa;
};

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(
        QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"));
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    const int frames =
        qEnvironmentVariableIntValue("BENCH_FRAMES") > 0 ? qEnvironmentVariableIntValue("BENCH_FRAMES") : 15;
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 4;

    const CommandLine cl =
        CommandLine::parse({QStringLiteral("glent"), QStringLiteral("--demo"), QStringLiteral("5"),
                            QStringLiteral("--windowed"), QStringLiteral("%1x%2").arg(W).arg(H)});
    GlentApp app(argc, argv, cl);
    VrelView *view = app.rootView();
    if (!view || !view->window() || !view->mnemo()) {
        std::fprintf(stderr, "bench_window: no application window\n");
        return 1;
    }
    GlentWindow *window = view->window();
    Mnemo *mnemo = view->mnemo();
    if (!waitFor([&] { return window->isExposed() && view->project(); }, 60000) ||
        !waitFor([&] { return !view->progressBar() || !view->progressBar()->isVisible(); }, 30000)) {
        std::fprintf(stderr, "bench_window: the demo building was not shown\n");
        return 1;
    }
    const QSharedPointer<VrelProject> project = view->project();
    const BenchScene::Heaviest heavy = BenchScene::heaviestView(*project);
    if (heavy.location < 0) {
        std::fprintf(stderr, "bench_window: the demo building has no view\n");
        return 1;
    }
    project->setCurrent(heavy.location);
    project->setCurrentArrangement(heavy.arrangement);
    pause(3000); // animations of the change of view run out
    std::printf("heaviest view: location %d, %d models, %ld construction triangles, window %dx%d\n",
                heavy.location, int(heavy.arrangement.models.size()), heavy.triangles, window->width(),
                window->height());

    // BENCH_HIDE_UI=1: the scene alone, without the interface over it (to see what that costs).
    if (qEnvironmentVariableIsSet("BENCH_HIDE_UI"))
        for (QQuickItem *c : window->contentItem()->childItems())
            if (c != mnemo)
                c->setVisible(false);
    if (qEnvironmentVariableIsSet("BENCH_DUMP"))
        dumpItems(window->contentItem(), 0);
    std::vector<Vertex> vertices;
    BenchScene::viewTriangles(*project, heavy.arrangement, &vertices);
    QQuickWindow refWindow;
    refWindow.setColor(Qt::black);
    refWindow.resize(window->size());
    auto *ref = new ReferenceItem(refWindow.contentItem());
    ref->setSize(QSizeF(window->size()));
    const QMatrix4x4 viewMatrix = BenchScene::viewMatrix(heavy.arrangement.aspect);
    const QMatrix4x4 proj = BenchScene::projMatrix(window->width(), window->height());
    ref->setScene(std::move(vertices), viewMatrix, proj);

    QmlGlobal *global = QmlGlobal::instance();
    const bool hasAA = waitFor([&] { return global && global->hasAA(); }, 10000);
    // The subject keeps the sample count it is asked for here: the figure compares like with like.
    SGMnemoFrame3D::setSampleBudgetMs(0);

    const auto subjectFrame = [mnemo] { mnemo->Update(); };
    const auto referenceFrame = [ref] { ref->update(); };
    Figures subject, reference;
    for (int r = 0; r < rounds; ++r) {
        for (bool aa : {false, true}) {
            if (aa && !hasAA)
                continue;
            global->setUseAA(aa);
            drive(window, mnemo, subjectFrame, 3, 0); // the buffer of the new kind
            const Timings s = drive(window, mnemo, subjectFrame, frames);
            (aa ? subject.msaa : subject.plain).append(s);

            ref->setMultisampled(aa);
            refWindow.show();
            waitFor([&] { return refWindow.isExposed(); }, 10000);
            const Timings t = drive(&refWindow, ref, referenceFrame, frames);
            (aa ? reference.msaa : reference.plain).append(t);
            refWindow.hide();
            pause(200);
        }
    }
    // What the renderer chooses by itself at this size: antialiasing on, frames timed against
    // 30 frames per second.
    int chosenSamples = -1;
    if (hasAA) {
        SGMnemoFrame3D::setSampleBudgetMs(1000.0 / 30.0);
        global->setUseAA(false);
        drive(window, mnemo, subjectFrame, 2, 0);
        global->setUseAA(true);
        drive(window, mnemo, subjectFrame, 6, 0);
        if (mnemo->node() && mnemo->node()->frame()->frameBuffer())
            chosenSamples = mnemo->node()->frame()->frameBuffer()->samples();
        std::printf("antialiasing on, frames timed against 30 per second: %d samples chosen\n",
                    chosenSamples);
    }
    global->setUseAA(false);

    const auto line = [](const char *name, const Timings &t) {
        std::printf(
            "%-22s interval %7.2f ms  sync %6.2f ms  render %6.2f ms  swap %6.2f ms  cpu %7.2f ms  (%zu "
            "frames)\n",
            name, median(t.interval), median(t.sync), median(t.render), median(t.swap), median(t.cpu),
            t.interval.size());
    };
    line("window plain", subject.plain);
    line("reference plain", reference.plain);
    line("window multisampled", subject.msaa);
    line("reference multisampled", reference.msaa);

    const double wp = median(subject.plain.interval), rp = median(reference.plain.interval);
    const double wm = median(subject.msaa.interval), rm = median(reference.msaa.interval);
    QJsonObject out;
    out["bench"] = "window";
    out["view_triangles"] = double(heavy.triangles);
    out["window_frame_ms"] = wp;
    out["reference_frame_ms"] = rp;
    out["ratio_window"] = rp > 0 ? wp / rp : 0;
    out["has_msaa"] = hasAA;
    out["window_msaa_frame_ms"] = wm;
    out["reference_msaa_frame_ms"] = rm;
    out["ratio_msaa"] = rm > 0 ? wm / rm : 0;
    const double cp = median(subject.plain.cpu), crp = median(reference.plain.cpu);
    const double cm = median(subject.msaa.cpu), crm = median(reference.msaa.cpu);
    out["window_cpu_ms"] = cp;
    out["reference_cpu_ms"] = crp;
    out["ratio_window_cpu"] = crp > 0 ? cp / crp : 0;
    out["window_msaa_cpu_ms"] = cm;
    out["reference_msaa_cpu_ms"] = crm;
    out["ratio_msaa_cpu"] = crm > 0 ? cm / crm : 0;
    out["ratio_msaa_to_plain_reference"] = rp > 0 && hasAA ? wm / rp : 0;
    out["msaa_samples_chosen_for_30fps"] = chosenSamples;
    out["gui_block_ms"] = median(subject.plain.sync);
    out["gui_block_msaa_ms"] = median(subject.msaa.sync);
    out["reference_gui_block_ms"] = median(reference.plain.sync);
    out["goal_ratio_window"] = 1.2;
    out["goal_ratio_msaa"] = 1.5;
    out["goal_gui_block_ms"] = 2.0;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}
