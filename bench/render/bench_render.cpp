// Frame time of the heaviest view of the demo buildings at 1920x1080 into the scene's offscreen
// buffer, with and without multisampling, side by side in one run with a reference: the same
// triangles as one static vertex buffer, drawn with the same shader in a bare loop. Also the
// synchronisation time per frame of the real item in a real window. One JSON line last.
#include "BenchScene.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Render/Buffers/FBOFactory.h"
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/MnemoProgram.h"
#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Vrel::Glent::Engine;
namespace Project = Vrel::Glent::Logic::Project;

namespace {

constexpr int W = 1920, H = 1080;

struct View
{
    QSharedPointer<VrelProject> project;
    int demo = 0, location = -1, arrangement = -1;
    long triangles = 0;
};

// The heaviest (location, arrangement) over all demo buildings.
View heaviestView()
{
    View best;
    for (int n = 1; n <= 5; ++n) {
        Project::Data data;
        if (!BenchScene::loadDemo(n, &data))
            continue;
        QSharedPointer<VrelProject> p = BenchScene::build(data);
        const BenchScene::Heaviest h = BenchScene::heaviestView(*p);
        if (h.triangles > best.triangles)
            best = View{p, n, h.location, h.index, h.triangles};
    }
    if (best.project) {
        best.project->setCurrent(best.location);
        const QSharedPointer<ILocation> loc = best.project->get(best.location);
        best.project->setCurrentArrangement(loc->arrangements().at(best.arrangement));
    }
    return best;
}
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The renderer's own frame: bind, draw, lines, release (resolve), finished on the GPU.
double timeRenderer(SGMnemoFrame2D &frame, const View &v, int frames)
{
    frame.setProject(v.project);
    frame.resize(W, H);
    frame.setViewport(QRect(0, 0, W, H));
    frame.setArrangement(v.project->currentArrangement());
    frame.setMatrices(BenchScene::viewMatrix(v.project->currentArrangement().aspect), BenchScene::projMatrix(W, H));
    frame.setOwner(-1, -1);
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    frame.Draw(); // warm-up
    f->glFinish();
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer timer;
        timer.start();
        frame.Draw();
        f->glFinish();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(t);
}

// Reference: every shown construction triangle, offsets applied, as one static vertex buffer,
// one colour, the same program, depth test on, into a plain buffer of the same size.
double timeReference(const View &v, int frames, long *refTriangles)
{
    std::vector<Vertex> verts;
    const Arrangement a = v.project->currentArrangement();
    BenchScene::viewTriangles(*v.project, a, &verts);
    *refTriangles = long(verts.size() / 3);
    FBOFactory factory;
    std::unique_ptr<GlentFrameBufferBase> fb(factory.createFBO(false));
    fb->resize(W, H);
    MnemoProgram program;
    program.Init();
    QOpenGLBuffer vbo(QOpenGLBuffer::VertexBuffer);
    vbo.create();
    vbo.bind();
    vbo.allocate(verts.data(), int(verts.size() * sizeof(Vertex)));
    program.bind();
    program.SetProj(BenchScene::projMatrix(W, H));
    program.SetView(BenchScene::viewMatrix(a.aspect));
    program.setModel(QMatrix4x4());
    program.SetLightDir(QVector3D(-0.5f, -0.7f, 1.0f).normalized());
    program.SetLightDiffuse(Qt::white);
    program.bindModelAttributes();
    program.SetSurfaceColor(QColor(200, 200, 200));
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    auto once = [&] {
        fb->bind();
        f->glClearColor(0.1f, 0.1f, 0.1f, 1);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f->glEnable(GL_DEPTH_TEST);
        f->glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
        f->glDisable(GL_DEPTH_TEST);
        fb->release();
        f->glFinish();
    };
    once();
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    program.releaseModelAttributes();
    program.release();
    vbo.release();
    return median(t);
}

// The real item in a real 1920x1080 window: time inside the synchronisation (where the frame is
// drawn) and between frames, over forced redraws.
void timeWindow(const View &v, int frames, double *syncMs, double *frameMs)
{
    QQuickWindow window;
    window.resize(W, H);
    auto *item = new Mnemo(window.contentItem());
    item->setSize(QSizeF(W, H));
    item->setCtrlsOpacity(1.0f);
    item->setProject(v.project);
    std::vector<double> sync, gap;
    QElapsedTimer syncTimer, frameTimer;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncTimer.start(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &window,
        [&] { sync.push_back(syncTimer.nsecsElapsed() / 1e6); }, Qt::DirectConnection);
    int swapped = 0;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (swapped > 0)
            gap.push_back(frameTimer.nsecsElapsed() / 1e6);
        frameTimer.start();
        if (++swapped > frames + 2)
            loop.quit();
        else
            QTimer::singleShot(0, item, &MnemoView::Update);
    });
    window.show();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // BENCH_SHOT=file.png saves what the window shows, to look at.
    const QString shot = qEnvironmentVariable("BENCH_SHOT");
    if (!shot.isEmpty())
        window.grabWindow().save(shot);
    // The first frames create the node and upload the geometry: leave them out.
    if (sync.size() > 2)
        sync.erase(sync.begin(), sync.begin() + 2);
    *syncMs = median(sync);
    *frameMs = median(gap);
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QGuiApplication app(argc, argv);
    const int frames =
        qEnvironmentVariableIntValue("BENCH_FRAMES") > 0 ? qEnvironmentVariableIntValue("BENCH_FRAMES") : 15;

    const View v = heaviestView();
    if (!v.project) {
        std::fprintf(stderr, "bench_render: no demo building could be loaded\n");
        return 1;
    }
    std::printf("heaviest view: demo %d, location %d, arrangement %d, %ld construction triangles\n", v.demo,
                v.location, v.arrangement, v.triangles);

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext ctx;
    if (!ctx.create() || !ctx.makeCurrent(&surface)) {
        std::fprintf(stderr, "bench_render: no OpenGL context\n");
        return 1;
    }
    long refTriangles = 0;
    const double ref = timeReference(v, frames, &refTriangles);
    double plain = 0, msaa = 0;
    {
        SGMnemoFrame2D frame;
        plain = timeRenderer(frame, v, frames);
    }
    bool hasAA = false;
    {
        SGMnemoFrame2D frame;
        hasAA = frame.factory().hasAA();
        if (hasAA) {
            frame.createFBO(true); // what the antialiasing setting makes
            msaa = timeRenderer(frame, v, frames);
        }
    }
    ctx.doneCurrent();
    std::printf("renderer: %.2f ms/frame plain, %.2f ms/frame multisampled; reference %.2f ms/frame (%ld "
                "triangles)\n",
                plain, msaa, ref, refTriangles);

    double syncMs = 0, frameMs = 0;
    {
        // A fresh copy: the window's render thread has a context of its own for the buffers.
        const View w = heaviestView();
        timeWindow(w, frames, &syncMs, &frameMs);
    }
    std::printf("window: %.2f ms in the synchronisation, %.2f ms between frames\n", syncMs, frameMs);

    QJsonObject out;
    out["bench"] = "render";
    out["view_triangles"] = double(v.triangles);
    out["frame_ms_plain"] = plain;
    out["reference_ms"] = ref;
    out["frame_ms_msaa"] = msaa;
    out["has_msaa"] = hasAA;
    out["reference_triangles"] = double(refTriangles);
    out["ratio_plain"] = ref > 0 ? plain / ref : 0;
    out["ratio_msaa"] = ref > 0 && hasAA ? msaa / ref : 0;
    out["sync_ms_per_frame"] = syncMs;
    out["window_frame_ms"] = frameMs;
    out["goal_ratio"] = 1.5;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
