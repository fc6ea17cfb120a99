// bench_scale: how the cost of load, frame and pick grows with the building. The office tower demo
// building (1x) and two larger ones compiled from its description at run time with glent-project:
// four times as many storeys (4x), and those with four wings per storey (16x). For each building,
// against a reference measured in the same run:
//  - load: reader, records and geometry preparation as the loader thread runs them, against
//    RapidJSON parsing the same record tree as compact JSON into its DOM (each run in a fresh
//    process, interleaved, medians);
//  - frame: the renderer drawing the heaviest view at 1920x1080 against a bare loop drawing the same
//    construction triangles from one static vertex buffer (interleaved frames, medians);
//  - pick: ScenePicker::FindSelected over a grid of points with every control and navigation
//    surface of the view enabled, against a brute ray/triangle loop over the same triangles.
// Then the growth of each figure from 1x, beside the growth of the building. One JSON line last.
#include "BenchScene.h"
#include "Engine/Geometry/GeometryPreparation.h"
#include "Engine/Input/ScenePicker.h"
#include "Engine/Render/Buffers/FBOFactory.h"
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/MnemoProgram.h"
#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Json/ProjectJson.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <rapidjson/document.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Vrel::Glent::Engine;
namespace Project = Vrel::Glent::Logic::Project;

namespace {

constexpr int W = 1920, H = 1080;
constexpr int LoadRuns = 5;
constexpr int Frames = 7;
constexpr int PickColumns = 16, PickRows = 9;

template <class T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? T() : v[v.size() / 2];
}

// ---- the buildings ----

QJsonArray shifted(QJsonArray point, int axis, double by)
{
    if (point.size() > axis)
        point[axis] = point[axis].toDouble() + by;
    return point;
}

// A copy of a room moved by `dy` in y, named as wing `wing`.
QJsonObject wingRoom(QJsonObject room, int wing, double dy)
{
    const QString tag = QStringLiteral("w%1").arg(wing);
    room[QStringLiteral("key")] = room.value(QStringLiteral("key")).toString() + tag;
    room[QStringLiteral("name")] = room.value(QStringLiteral("name")).toString() + QLatin1Char(' ') + tag;
    if (room.contains(QStringLiteral("code")))
        room[QStringLiteral("code")] = room.value(QStringLiteral("code")).toString() + tag;
    QJsonArray polygon;
    for (const QJsonValue &p : room.value(QStringLiteral("polygon")).toArray())
        polygon.append(shifted(p.toArray(), 1, dy));
    room[QStringLiteral("polygon")] = polygon;
    QJsonArray furniture;
    for (const QJsonValue &f : room.value(QStringLiteral("furniture")).toArray())
        furniture.append(shifted(f.toArray(), 2, dy)); // ["kind", x, y, ...]
    room[QStringLiteral("furniture")] = furniture;
    QJsonArray equipment;
    for (const QJsonValue &e : room.value(QStringLiteral("equipment")).toArray()) {
        QJsonObject item = e.toObject();
        for (const QString &key : {QStringLiteral("at"), QStringLiteral("look")})
            if (item.contains(key))
                item[key] = shifted(item.value(key).toArray(), 1, dy);
        equipment.append(item);
    }
    room[QStringLiteral("equipment")] = equipment;
    return room;
}

// The description `factor` times the size of `base` (1, 4 or 16): storeys repeated four times
// as often, and for 16 every storey with three more wings beside the first.
QJsonObject scaledDescription(QJsonObject base, int factor)
{
    if (factor == 1)
        return base;
    QJsonArray storeys = base.value(QStringLiteral("storeys")).toArray();
    double minY = 1e30, maxY = -1e30;
    for (int i = 0; i < storeys.size(); ++i) {
        QJsonObject storey = storeys[i].toObject();
        if (storey.contains(QStringLiteral("repeat")))
            storey[QStringLiteral("repeat")] = (storey.value(QStringLiteral("repeat")).toInt() + 1) * 4 - 1;
        for (const QJsonValue &r : storey.value(QStringLiteral("rooms")).toArray())
            for (const QJsonValue &p : r.toObject().value(QStringLiteral("polygon")).toArray()) {
                minY = std::min(minY, p.toArray().at(1).toDouble());
                maxY = std::max(maxY, p.toArray().at(1).toDouble());
            }
        storeys[i] = storey;
    }
    if (factor == 16) {
        const double step = (maxY - minY) + 400; // a yard between the wings
        for (int i = 0; i < storeys.size(); ++i) {
            QJsonObject storey = storeys[i].toObject();
            QJsonArray rooms = storey.value(QStringLiteral("rooms")).toArray();
            const QJsonArray first = rooms;
            for (int wing = 1; wing < 4; ++wing)
                for (const QJsonValue &r : first)
                    rooms.append(wingRoom(r.toObject(), wing, step * wing));
            storey[QStringLiteral("rooms")] = rooms;
            storeys[i] = storey;
        }
        QJsonObject site = base.value(QStringLiteral("site")).toObject();
        QJsonArray ground;
        for (const QJsonValue &p : site.value(QStringLiteral("ground")).toArray()) {
            QJsonArray point = p.toArray();
            if (point.at(1).toDouble() > maxY)
                point[1] = point.at(1).toDouble() + step * 3;
            ground.append(point);
        }
        site[QStringLiteral("ground")] = ground;
        base[QStringLiteral("site")] = site;
    }
    base[QStringLiteral("storeys")] = storeys;
    return base;
}

bool compile(const QJsonObject &description, const QString &dir, int factor, QString *archive)
{
    const QString source = QStringLiteral("%1/tower%2.json").arg(dir).arg(factor);
    *archive = QStringLiteral("%1/tower%2.zip").arg(dir).arg(factor);
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(description).toJson()) <= 0)
        return false;
    f.close();
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/glent-project"),
               {QStringLiteral("build"), source, *archive});
    if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        std::fprintf(stderr, "bench_scale: glent-project build failed for %dx: %s\n", factor,
                     tool.readAllStandardError().constData());
        return false;
    }
    return true;
}

// ---- load, each run in a process of its own ----

// Prints the nanoseconds of one load (kind "glent": reader, records, geometry; "json": RapidJSON)
// and the vertices seen.
int measureOnce(const char *kind, const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    size_t vertices = 0;
    QElapsedTimer timer;
    timer.start();
    if (qstrcmp(kind, "json") == 0) {
        rapidjson::Document doc;
        doc.Parse(bytes.constData());
        const qint64 ns = timer.nsecsElapsed();
        if (doc.HasParseError())
            return 1;
        for (const auto &m : doc["models"].GetArray())
            vertices += m["vertices"].Size();
        std::printf("%lld %zu\n", ns, vertices);
        return 0;
    }
    Project::Data data;
    Project::Loader loader(bytes);
    const auto geometry = loadWithGeometry(loader, data); // as the loader thread does it
    const qint64 ns = timer.nsecsElapsed();
    for (const auto &m : data.models)
        vertices += m->vertices.size();
    std::printf("%lld %zu\n", ns, vertices);
    return geometry.size() == data.models.size() ? 0 : 1;
}

bool measure(const char *kind, const QString &path, qint64 *ns, size_t *vertices)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), QString::fromLatin1(kind), path});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 2)
        return false;
    *ns = f[0].toLongLong();
    *vertices = size_t(f[1].toULongLong());
    return true;
}
// Makes the view with the most construction triangles current; returns its triangles.
// ---- frame: the renderer against one static buffer of the same triangles, frame by frame ----

struct FrameFigures
{
    double ms = 0, referenceMs = 0;
    long referenceTriangles = 0;
};

// The renderer on the current view of a project and, beside it, the reference: the same construction
// triangles (offsets applied) as one static vertex buffer, one colour, the same program, depth test
// on, into a plain buffer of the same size. Needs a current context for its whole life.
class FrameBench
{
public:
    explicit FrameBench(const QSharedPointer<VrelProject> &project) : m_arrangement(project->currentArrangement())
    {
        std::vector<Vertex> verts;
        const Arrangement &a = m_arrangement;
        BenchScene::viewTriangles(*project, a, &verts);
        m_count = GLsizei(verts.size());
        m_fb.reset(m_factory.createFBO(false));
        m_fb->resize(W, H);
        m_program.Init();
        m_vbo.create();
        m_vbo.bind();
        m_vbo.allocate(verts.data(), int(verts.size() * sizeof(Vertex)));
        m_vbo.release();

        m_frame.setProject(project);
        m_frame.resize(W, H);
        m_frame.setViewport(QRect(0, 0, W, H));
        m_frame.setArrangement(a);
        m_frame.setMatrices(BenchScene::viewMatrix(a.aspect), BenchScene::projMatrix(W, H));
        m_frame.setOwner(-1, -1);
        ours(); // the first frame uploads the geometry
        reference();
    }

    long referenceTriangles() const { return long(m_count / 3); }

    // One frame of each, finished on the GPU: milliseconds of ours and of the reference.
    std::pair<double, double> sample()
    {
        QElapsedTimer timer;
        timer.start();
        ours();
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        reference();
        return {a, double(timer.nsecsElapsed()) / 1e6};
    }

private:
    void ours()
    {
        m_frame.Draw();
        QOpenGLContext::currentContext()->functions()->glFinish();
    }

    void reference()
    {
        QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
        m_fb->bind();
        m_program.bind();
        m_vbo.bind();
        m_program.SetProj(BenchScene::projMatrix(W, H));
        m_program.SetView(BenchScene::viewMatrix(m_arrangement.aspect));
        m_program.setModel(QMatrix4x4());
        m_program.SetLightDir(QVector3D(-0.5f, -0.7f, 1.0f).normalized());
        m_program.SetLightDiffuse(Qt::white);
        m_program.bindModelAttributes();
        m_program.SetSurfaceColor(QColor(200, 200, 200));
        f->glClearColor(0.1f, 0.1f, 0.1f, 1);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f->glEnable(GL_DEPTH_TEST);
        f->glDrawArrays(GL_TRIANGLES, 0, m_count);
        f->glDisable(GL_DEPTH_TEST);
        m_program.releaseModelAttributes();
        m_vbo.release();
        m_program.release();
        m_fb->release();
        f->glFinish();
    }

    Arrangement m_arrangement;
    GLsizei m_count = 0;
    FBOFactory m_factory;
    std::unique_ptr<GlentFrameBufferBase> m_fb;
    MnemoProgram m_program;
    QOpenGLBuffer m_vbo{QOpenGLBuffer::VertexBuffer};
    SGMnemoFrame2D m_frame;
};

// ---- pick: the picker against a brute loop over the same triangles ----

struct PickFigures
{
    double us = 0, referenceUs = 0; // per pick
    long triangles = 0;              // tested per pick
};

// The nearest crossing of segment p0-p1 with the triangles (x, y, z of three corners each), as a
// fraction of the segment; -1 for none.
float bruteNearest(const std::vector<float> &tri, const QVector3D &p0, const QVector3D &p1)
{
    const float dx = p1.x() - p0.x(), dy = p1.y() - p0.y(), dz = p1.z() - p0.z();
    float best = 2.0f;
    for (size_t i = 0; i + 8 < tri.size(); i += 9) {
        const float ax = tri[i], ay = tri[i + 1], az = tri[i + 2];
        const float e1x = tri[i + 3] - ax, e1y = tri[i + 4] - ay, e1z = tri[i + 5] - az;
        const float e2x = tri[i + 6] - ax, e2y = tri[i + 7] - ay, e2z = tri[i + 8] - az;
        const float px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
        const float det = e1x * px + e1y * py + e1z * pz;
        if (det > -1e-12f && det < 1e-12f)
            continue;
        const float inv = 1.0f / det;
        const float sx = p0.x() - ax, sy = p0.y() - ay, sz = p0.z() - az;
        const float u = (sx * px + sy * py + sz * pz) * inv;
        if (u < 0.0f || u > 1.0f)
            continue;
        const float qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x;
        const float v = (dx * qx + dy * qy + dz * qz) * inv;
        if (v < 0.0f || u + v > 1.0f)
            continue;
        const float t = (e2x * qx + e2y * qy + e2z * qz) * inv;
        if (t >= 0.0f && t <= 1.0f && t < best)
            best = t;
    }
    return best <= 1.0f ? best : -1.0f;
}

// The picker on the current view of a project, every control and navigation surface of the view
// enabled, and beside it a brute loop over the same triangles in world coordinates.
class PickBench
{
public:
    explicit PickBench(const QSharedPointer<VrelProject> &project)
    {
        const QSharedPointer<ILocation> loc = project->currentLocation();
        const Arrangement a = project->currentArrangement();
        auto add = [this](const Surface &s, const QVector3D &offset) {
            const int n = qMin(int(s.count), s.indices.size()) / 3 * 3;
            for (int i = 0; i < n; ++i) {
                const Vertex &v = s.vertices.at(int(s.indices.at(i)));
                m_triangles.insert(m_triangles.end(), {v.x + offset.x(), v.y + offset.y(), v.z + offset.z()});
            }
        };
        for (auto mi = loc->models().constBegin(); mi != loc->models().constEnd(); ++mi) {
            auto placed = a.models.constFind(mi.key());
            if (placed == a.models.constEnd() || !(placed->alpha > 0.0f) || !mi.value())
                continue;
            const QSharedPointer<ModelGeometry> g = mi.value()->geometry();
            if (!g)
                continue;
            const QVector3D offset(placed->x, placed->y, placed->z);
            for (Control &c : g->controls) {
                c.visible = true;
                c.alpha = 1.0f;
                for (Surface &s : c.surfaces) {
                    s.enable(true, 0);
                    add(s, offset);
                }
            }
            for (Surface &s : g->navSurfaces) {
                s.enabled = true;
                add(s, offset);
            }
        }
        m_cam.project = project;
        m_cam.projection = BenchScene::projMatrix(W, H);
        m_cam.view = BenchScene::viewMatrix(a.aspect);
        m_cam.width = W;
        m_cam.height = H;
        m_cam.viewPort = QRect(0, 0, W, H);
        m_cam.ctrlsOpacity = 1.0f;
    }

    long triangles() const { return long(m_triangles.size() / 9); }
    int hits = 0, referenceHits = 0;

    // One pass over the grid of points: microseconds per pick of ours and of the reference.
    std::pair<double, double> sample()
    {
        const QMatrix4x4 pv = m_cam.projection * m_cam.view;
        qint64 ours = 0, reference = 0;
        hits = referenceHits = 0;
        for (int row = 0; row < PickRows; ++row) {
            for (int col = 0; col < PickColumns; ++col) {
                const float x = (float(col) + 0.5f) * W / PickColumns, y = (float(row) + 0.5f) * H / PickRows;
                QElapsedTimer timer;
                timer.start();
                const Selection sel = ScenePicker::FindSelected(m_cam, x, y);
                ours += timer.nsecsElapsed();
                timer.restart();
                QVector3D p0, p1;
                ScenePicker::UpdateSelectionPiece(m_cam, x, y, pv, p0, p1);
                const float t = bruteNearest(m_triangles, p0, p1);
                reference += timer.nsecsElapsed();
                hits += (sel.control >= 0 || sel.target >= 0) ? 1 : 0;
                referenceHits += t >= 0.0f ? 1 : 0;
            }
        }
        const double picks = PickColumns * PickRows;
        return {double(ours) / 1e3 / picks, double(reference) / 1e3 / picks};
    }

private:
    SceneCamera m_cam;
    std::vector<float> m_triangles;
};

struct Scale
{
    int factor = 1;
    double fileMb = 0, jsonMb = 0;
    size_t vertices = 0, triangles = 0;
    double loadS = 0, jsonS = 0;
    long viewTriangles = 0;
    FrameFigures frame;
    PickFigures pick;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--measure") == 0) {
        QCoreApplication app(argc, argv);
        try {
            return measureOnce(argv[2], QString::fromLocal8Bit(argv[3]));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bench_scale: %s\n", e.what());
            return 1;
        }
    }
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QGuiApplication app(argc, argv);

    QFile baseFile(QStringLiteral(GLENT_SOURCE_DIR "/resources/Embedded-src/Project5.json"));
    if (!baseFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_scale: cannot read %s\n", qPrintable(baseFile.fileName()));
        return 1;
    }
    const QJsonObject base = QJsonDocument::fromJson(baseFile.readAll()).object();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext ctx;
    if (!ctx.create() || !ctx.makeCurrent(&surface)) {
        std::fprintf(stderr, "bench_scale: no OpenGL context\n");
        return 1;
    }

    // The three buildings, compiled, their bare projects and their record trees as JSON on disk.
    std::vector<Scale> scales;
    std::vector<std::unique_ptr<Project::Data>> records;
    std::vector<QString> projectPaths, jsonPaths;
    for (int factor : {1, 4, 16}) {
        Scale s;
        s.factor = factor;
        QString archivePath;
        if (!compile(scaledDescription(base, factor), dir.path(), factor, &archivePath))
            return 1;
        QFile archive(archivePath);
        if (!archive.open(QIODevice::ReadOnly))
            return 1;
        const Project::ProjectArchive::Result bare = Project::ProjectArchive::extract(archive.readAll());
        if (bare.status != Project::ProjectArchive::Status::Extracted)
            return 1;
        auto data = std::make_unique<Project::Data>();
        Project::Loader loader(bare.bytes);
        data->load(loader);
        for (const auto &m : data->models) {
            s.vertices += m->vertices.size();
            s.triangles += m->indices.size() / 3;
        }
        Project::ProjectJson::Options options;
        options.compact = true;
        options.showSecrets = true;
        const std::string json = Project::ProjectJson::write(*data, options);
        const QString projectPath = dir.filePath(QStringLiteral("tower%1.tf07").arg(factor));
        const QString jsonPath = dir.filePath(QStringLiteral("tower%1.json.min").arg(factor));
        QFile p(projectPath), j(jsonPath);
        if (!p.open(QIODevice::WriteOnly) || p.write(bare.bytes) != bare.bytes.size() ||
            !j.open(QIODevice::WriteOnly) || j.write(json.data(), qint64(json.size())) != qint64(json.size()))
            return 1;
        s.fileMb = double(bare.bytes.size()) / 1e6;
        s.jsonMb = double(json.size()) / 1e6;
        scales.push_back(s);
        records.push_back(std::move(data));
        projectPaths.push_back(projectPath);
        jsonPaths.push_back(jsonPath);
    }

    // Load: every run goes over all buildings, ours and the reference each in a fresh process, so
    // that changing load on the machine falls on all of them alike.
    std::vector<std::vector<qint64>> ours(scales.size()), reference(scales.size());
    for (int run = 0; run < LoadRuns; ++run) {
        for (size_t i = 0; i < scales.size(); ++i) {
            qint64 a = 0, b = 0;
            size_t va = 0, vb = 0;
            if (!measure("glent", projectPaths[i], &a, &va) || !measure("json", jsonPaths[i], &b, &vb) ||
                va != scales[i].vertices || vb != scales[i].vertices) {
                std::fprintf(stderr, "bench_scale: a load measurement failed for %dx\n", scales[i].factor);
                return 1;
            }
            ours[i].push_back(a);
            reference[i].push_back(b);
        }
    }
    for (size_t i = 0; i < scales.size(); ++i) {
        scales[i].loadS = double(median(ours[i])) / 1e9;
        scales[i].jsonS = double(median(reference[i])) / 1e9;
    }

    // Frame and pick: the heaviest view of each building, sampled in rounds over all buildings.
    std::vector<QSharedPointer<VrelProject>> projects;
    std::vector<std::unique_ptr<FrameBench>> frames;
    std::vector<std::unique_ptr<PickBench>> picks;
    for (size_t i = 0; i < scales.size(); ++i) {
        projects.push_back(BenchScene::build(*records[i]));
        records[i].reset();
        scales[i].viewTriangles = BenchScene::showHeaviestView(*projects[i]);
        frames.push_back(std::make_unique<FrameBench>(projects[i]));
        picks.push_back(std::make_unique<PickBench>(projects[i]));
        scales[i].frame.referenceTriangles = frames[i]->referenceTriangles();
        scales[i].pick.triangles = picks[i]->triangles();
    }
    std::vector<std::vector<double>> frameMs(scales.size()), frameRefMs(scales.size()), pickUs(scales.size()),
        pickRefUs(scales.size());
    for (int round = 0; round < Frames; ++round) {
        for (size_t i = 0; i < scales.size(); ++i) {
            const auto f = frames[i]->sample();
            frameMs[i].push_back(f.first);
            frameRefMs[i].push_back(f.second);
            const auto p = picks[i]->sample();
            pickUs[i].push_back(p.first);
            pickRefUs[i].push_back(p.second);
        }
    }
    for (size_t i = 0; i < scales.size(); ++i) {
        Scale &s = scales[i];
        s.frame.ms = median(frameMs[i]);
        s.frame.referenceMs = median(frameRefMs[i]);
        s.pick.us = median(pickUs[i]);
        s.pick.referenceUs = median(pickRefUs[i]);
        std::printf("%2dx: %.1f MB, %zu triangles; load %.3f s vs RapidJSON %.3f s (%.2fx); frame %.2f ms vs "
                    "%.2f ms (%.2fx, %ld triangles); pick %.1f us vs %.1f us (%.2fx, %ld triangles, %.2f ns "
                    "each; %d and %d of %d points hit)\n",
                    s.factor, s.fileMb, s.triangles, s.loadS, s.jsonS, s.loadS / s.jsonS, s.frame.ms,
                    s.frame.referenceMs, s.frame.ms / s.frame.referenceMs, s.frame.referenceTriangles, s.pick.us,
                    s.pick.referenceUs, s.pick.us / s.pick.referenceUs, s.pick.triangles,
                    s.pick.triangles > 0 ? s.pick.us * 1e3 / double(s.pick.triangles) : 0.0, picks[i]->hits,
                    picks[i]->referenceHits, PickColumns * PickRows);
    }
    frames.clear(); // GL resources go while the context is current
    picks.clear();
    ctx.doneCurrent();

    QJsonObject out;
    out[QStringLiteral("bench")] = QStringLiteral("scale");
    QJsonArray rows;
    for (const Scale &s : scales) {
        QJsonObject r;
        r[QStringLiteral("factor")] = s.factor;
        r[QStringLiteral("file_mb")] = s.fileMb;
        r[QStringLiteral("triangles")] = double(s.triangles);
        r[QStringLiteral("load_s")] = s.loadS;
        r[QStringLiteral("rapidjson_s")] = s.jsonS;
        r[QStringLiteral("load_ratio")] = s.loadS / s.jsonS;
        r[QStringLiteral("view_triangles")] = double(s.viewTriangles);
        r[QStringLiteral("frame_ms")] = s.frame.ms;
        r[QStringLiteral("frame_reference_ms")] = s.frame.referenceMs;
        r[QStringLiteral("frame_ratio")] = s.frame.ms / s.frame.referenceMs;
        r[QStringLiteral("pick_us")] = s.pick.us;
        r[QStringLiteral("pick_reference_us")] = s.pick.referenceUs;
        r[QStringLiteral("pick_ratio")] = s.pick.us / s.pick.referenceUs;
        r[QStringLiteral("pick_triangles")] = double(s.pick.triangles);
        r[QStringLiteral("pick_ns_per_triangle")] =
            s.pick.triangles > 0 ? s.pick.us * 1e3 / double(s.pick.triangles) : 0.0;
        rows.append(r);
    }
    out[QStringLiteral("scales")] = rows;
    // Growth from 1x of each figure beside the growth of what it works on: a figure grows linearly
    // when the two are alike (linearity 1.0).
    const Scale &one = scales.front();
    for (size_t i = 1; i < scales.size(); ++i) {
        const Scale &s = scales[i];
        const QString tag = QStringLiteral("_%1x").arg(s.factor);
        auto put = [&](const char *name, double cost, double size) {
            out[QLatin1String(name) + QStringLiteral("_growth") + tag] = cost;
            out[QLatin1String(name) + QStringLiteral("_size_growth") + tag] = size;
            out[QLatin1String(name) + QStringLiteral("_linearity") + tag] = size > 0 ? cost / size : 0.0;
        };
        put("load", s.loadS / one.loadS, double(s.triangles) / double(one.triangles));
        put("rapidjson", s.jsonS / one.jsonS, double(s.triangles) / double(one.triangles));
        put("frame", s.frame.ms / one.frame.ms, double(s.viewTriangles) / double(one.viewTriangles));
        put("frame_reference", s.frame.referenceMs / one.frame.referenceMs,
            double(s.viewTriangles) / double(one.viewTriangles));
        put("pick", s.pick.us / one.pick.us, double(s.pick.triangles) / double(one.pick.triangles));
        put("pick_reference", s.pick.referenceUs / one.pick.referenceUs,
            double(s.pick.triangles) / double(one.pick.triangles));
        std::printf("growth %dx/1x: load %.2f (RapidJSON %.2f; building %.2f), frame %.2f (reference %.2f; "
                    "view %.2f), pick %.2f (reference %.2f; tested triangles %.2f)\n",
                    s.factor, s.loadS / one.loadS, s.jsonS / one.jsonS, double(s.triangles) / double(one.triangles),
                    s.frame.ms / one.frame.ms, s.frame.referenceMs / one.frame.referenceMs,
                    double(s.viewTriangles) / double(one.viewTriangles), s.pick.us / one.pick.us,
                    s.pick.referenceUs / one.pick.referenceUs, double(s.pick.triangles) / double(one.pick.triangles));
    }
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
