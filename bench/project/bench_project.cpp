// bench_project: loading a large, geometry-heavy TF07 project (reader plus records, then also the
// geometry preparation) against
// RapidJSON parsing the same record tree written as compact JSON into its DOM, in one run.
// Prints the figures and, last, one JSON line. `--save FILE` also writes the generated project.
#include "Engine/Geometry/ModelGeometry.h"
#include "GeometryPrep.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Json/ProjectJson.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/SwitchingLight.h"

#include <rapidjson/document.h>

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace Vrel::Glent::Logic::Project;

namespace {

constexpr int ModelCount = 240;
constexpr int BoxesPerModel = 262; // 24 vertices each: 1.509 million vertices in all
constexpr int LocationCount = 120;
constexpr int EngineryCount = 2400;
constexpr int Runs = 5; // best of: the figures are taken on machines shared with other work

// Resident set high-water mark of this process, in bytes; reset() starts a new measurement.
struct PeakRss
{
    static void reset()
    {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
    }
    static qint64 read(const char *key)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }
    static qint64 peak() { return read("VmHWM:"); }
    static qint64 current() { return read("VmRSS:"); }
};

std::shared_ptr<Model> makeModel(qint32 id, quint32 seed)
{
    auto m = std::make_shared<Model>();
    m->id = id;
    m->vertices.reserve(BoxesPerModel * 24);
    m->indices.reserve(BoxesPerModel * 36);
    static const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int b = 0; b < BoxesPerModel; ++b) {
        seed = seed * 1664525u + 1013904223u;
        const float x0 = float(b % 16) * 1.5f + float(seed % 100) / 1000.f, y0 = float(b / 16) * 1.25f;
        const float w = 1.0f + float(seed % 7) * 0.05f, h = 2.8f;
        const quint32 base = quint32(m->vertices.size());
        for (int face = 0; face < 6; ++face) {
            const float *n = normals[face];
            for (int corner = 0; corner < 4; ++corner) {
                const float u = float(corner & 1), v = float(corner >> 1);
                Model::Vertex vx;
                const int axis = face / 2;
                const float side = (face % 2 == 0) ? 1.f : 0.f;
                float p[3];
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                vx.x = x0 + p[0] * w;
                vx.y = y0 + p[1] * w;
                vx.z = p[2] * h;
                vx.nx = n[0];
                vx.ny = n[1];
                vx.nz = n[2];
                m->vertices.push_back(vx);
            }
            const quint32 f = base + quint32(face * 4);
            for (quint32 k : {0u, 1u, 2u, 2u, 1u, 3u})
                m->indices.push_back(f + k);
        }
        // Every box is a coloured construction; every fourth one a control surface, some lead on.
        auto c = std::make_shared<Model::Construction>();
        c->start = b * 36;
        c->count = 36;
        c->red = 0.8;
        c->green = 0.7 + 0.001 * (b % 100);
        c->blue = 0.6;
        m->constructions.push_back(c);
        if (b % 4 == 0) {
            auto s = std::make_shared<Model::Surface>();
            s->start = b * 36;
            s->count = 36;
            s->controlId = 1000 + qint32((seed >> 8) % EngineryCount);
            s->role = QStringLiteral("S");
            m->surfaces.push_back(s);
            auto l = std::make_shared<Model::Label>();
            l->controlId = s->controlId;
            l->position = {x0, y0, 3.0};
            m->labels.push_back(l);
        }
        if (b % 50 == 0) {
            auto n = std::make_shared<Model::NavSurface>();
            n->start = b * 36;
            n->count = 36;
            n->target = 1 + qint32(seed % LocationCount);
            m->navSurfaces.push_back(n);
        }
    }
    return m;
}

Data makeProject()
{
    Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 90210;
    p.title = QStringLiteral("Benchmark tower");
    p.revision = 1;
    p.owner = QStringLiteral("bench");
    p.pin = QStringLiteral("0000");
    p.rootLocationId = 1;
    p.caption = QStringLiteral("Bench");
    for (int i = 0; i < EngineryCount; ++i) {
        std::shared_ptr<EngineryData> e;
        switch (i % 4) {
        case 0: {
            auto d = std::make_shared<DimmingLight>();
            d->type = QStringLiteral("DimmingLight");
            e = d;
            break;
        }
        case 1: {
            auto m = std::make_shared<Motor>();
            m->type = QStringLiteral("Blind");
            m->closeMode = QStringLiteral("CloseDown");
            e = m;
            break;
        }
        case 2: {
            auto s = std::make_shared<SwitchingLight>();
            s->type = QStringLiteral("SwitchingLight");
            e = s;
            break;
        }
        default:
            e = std::make_shared<EngineryData>();
            e->type = QStringLiteral("TemperatureSensor");
        }
        e->id = 1000 + i;
        e->designation = QString::number(i);
        e->name = QStringLiteral("Device %1").arg(i);
        p.engineries.push_back(e);
    }
    for (int g = 0; g < LocationCount; ++g) {
        auto group = std::make_shared<EngineryGroup>();
        group->id = g + 1;
        group->kind = QStringLiteral("Lighting");
        group->locationId = g + 1;
        for (int k = 0; k < 20; ++k)
            group->members.push_back(1000 + (g * 20 + k) % EngineryCount);
        p.groups.push_back(group);
    }
    for (int l = 0; l < LocationCount; ++l) {
        auto loc = std::make_shared<Location>();
        loc->id = l + 1;
        loc->code = QString::number(l);
        loc->name = QStringLiteral("Room %1").arg(l + 1);
        loc->path = l == 0 ? std::vector<qint32>{1} : std::vector<qint32>{1, l + 1};
        for (int v = 0; v < 3; ++v) {
            auto a = std::make_shared<Location::Arrangement>();
            a->eye = {10.0 + v, -30.0, 25.0};
            a->target = {10.0, 8.0, 0.0};
            a->title = QStringLiteral("View %1").arg(v + 1);
            for (int m = 0; m < 2; ++m) {
                auto placed = std::make_shared<Location::Arrangement::Model>();
                placed->modelId = 1 + (l * 2 + m) % ModelCount;
                placed->visible = true;
                a->models.push_back(placed);
            }
            loc->arrangements.push_back(a);
        }
        for (int m = 0; m < 2; ++m) {
            auto placed = std::make_shared<Location::Model>();
            placed->modelId = 1 + (l * 2 + m) % ModelCount;
            for (int c = 0; c < 10; ++c) {
                auto control = std::make_shared<Location::Model::Contol>();
                control->objectId = 1000 + (l * 20 + m * 10 + c) % EngineryCount;
                control->flag = true;
                placed->controls.push_back(control);
            }
            auto t = std::make_shared<Location::Model::Transition>();
            t->target = 1 + (l + 1) % LocationCount;
            t->lateral = true;
            placed->transitions.push_back(t);
            loc->models.push_back(placed);
        }
        p.locations.push_back(loc);
    }
    for (int m = 0; m < ModelCount; ++m)
        p.models.push_back(makeModel(m + 1, quint32(m) * 2654435761u));
    return p;
}

double seconds(qint64 ns)
{
    return double(ns) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QByteArray bytes;
    size_t vertexCount = 0, triangleCount = 0;
    {
        const Data project = makeProject();
        for (const auto &m : project.models) {
            vertexCount += m->vertices.size();
            triangleCount += m->indices.size() / 3;
        }
        bytes = ProjectWriter::write(project, 7);
    }
    // `bench_project --save FILE` also keeps the generated project, e.g. for glent-project.
    if (argc == 3 && qstrcmp(argv[1], "--save") == 0) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::printf("error: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    const double fileMb = double(bytes.size()) / 1e6;
    std::printf("project: TF07, %.1f MB, %zu vertices, %zu triangles\n", fileMb, vertexCount, triangleCount);

    // Ours: reader plus records, from the bytes in memory.
    PeakRss::reset();
    const qint64 baseRss = PeakRss::current();
    qint64 bestLoad = std::numeric_limits<qint64>::max();
    size_t loadedVertices = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Data data;
        Loader loader(bytes);
        data.load(loader);
        bestLoad = std::min(bestLoad, timer.nsecsElapsed());
        loadedVertices = 0;
        for (const auto &m : data.models)
            loadedVertices += m->vertices.size();
    }
    const qint64 loadPeak = PeakRss::peak();
    if (loadedVertices != vertexCount) {
        std::printf("error: loaded %zu vertices of %zu\n", loadedVertices, vertexCount);
        return 1;
    }

    // Load plus geometry preparation (cut-out of every model, as on the loader thread).
    PeakRss::reset();
    qint64 bestGeometry = std::numeric_limits<qint64>::max();
    qint64 bestTotal = std::numeric_limits<qint64>::max();
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Data data;
        Loader loader(bytes);
        data.load(loader);
        const qint64 loaded = timer.nsecsElapsed();
        std::vector<Vrel::Glent::Engine::ModelGeometry> geometry;
        geometry.reserve(data.models.size());
        for (const auto &m : data.models)
            geometry.emplace_back(*m);
        const qint64 total = timer.nsecsElapsed();
        bestGeometry = std::min(bestGeometry, total - loaded);
        bestTotal = std::min(bestTotal, total);
    }
    const qint64 totalPeak = PeakRss::peak();

    // The same record tree as compact JSON, parsed by RapidJSON into its DOM.
    std::string json;
    {
        Data data;
        Loader loader(bytes);
        data.load(loader);
        ProjectJson::Options options;
        options.compact = true;
        options.showSecrets = true;
        json = ProjectJson::write(data, options);
    }
    const double jsonMb = double(json.size()) / 1e6;
    PeakRss::reset();
    const qint64 jsonBaseRss = PeakRss::current();
    qint64 bestJson = std::numeric_limits<qint64>::max();
    size_t jsonVertices = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        rapidjson::Document doc;
        doc.Parse(json.c_str()); // its fastest in-memory path (null-terminated text)
        bestJson = std::min(bestJson, timer.nsecsElapsed());
        if (doc.HasParseError()) {
            std::printf("error: RapidJSON could not parse the JSON (%d)\n", int(doc.GetParseError()));
            return 1;
        }
        jsonVertices = 0;
        for (const auto &m : doc["models"].GetArray())
            jsonVertices += m["vertices"].Size();
    }
    const qint64 jsonPeak = PeakRss::peak();
    if (jsonVertices != vertexCount) {
        std::printf("error: RapidJSON saw %zu vertices of %zu\n", jsonVertices, vertexCount);
        return 1;
    }

    // Geometry preparation in detail (loader and render-thread CPU parts, against a reference); last,
    // because it takes its own peak RSS measurements.
    GeometryPrepFigures prep;
    {
        Data data;
        Loader loader(bytes);
        data.load(loader);
        prep = measureGeometryPrep(data.models, Runs);
    }

    const double loadS = seconds(bestLoad), jsonS = seconds(bestJson);
    const double ratio = loadS / jsonS;
    const double peakMb = double(loadPeak) / 1e6;
    const double rssRatio = double(loadPeak) / double(bytes.size());
    std::printf("glent load (reader + records): %.3f s, %.0f MB/s (best of %d)\n", loadS, fileMb / loadS,
                Runs);
    std::printf("RapidJSON DOM parse of %.1f MB JSON: %.3f s, %.0f MB/s (best of %d)\n", jsonMb, jsonS,
                jsonMb / jsonS, Runs);
    std::printf("time ratio glent/RapidJSON: %.2f (goal <= 1.0)\n", ratio);
    std::printf("peak RSS during load: %.1f MB (process before load %.1f MB, file bytes included) = %.2fx "
                "the file (goal <= 4x)\n",
                peakMb, double(baseRss) / 1e6, rssRatio);
    std::printf(
        "geometry preparation: %.3f s; load plus geometry: %.3f s = %.2fx RapidJSON, peak RSS %.1f MB = "
        "%.2fx the file\n",
        seconds(bestGeometry), seconds(bestTotal), seconds(bestTotal) / jsonS, double(totalPeak) / 1e6,
        double(totalPeak) / double(bytes.size()));
    std::printf("geometry preparation in detail: loader part %.3f s, render-thread CPU part %.3f s, "
                "reference %.3f s, "
                "ratio %.2f; %zu pieces, %zu contour lines, %.1f MB held, results %s the reference\n",
                prep.prepS, prep.batchS, prep.referenceS, prep.ratio, prep.pieces, prep.lines, prep.heldMb,
                prep.matches ? "match" : "DIFFER FROM");
    std::printf("peak RSS during RapidJSON parse: %.1f MB (before %.1f MB, JSON text included)\n",
                double(jsonPeak) / 1e6, double(jsonBaseRss) / 1e6);
    std::printf("{\"bench\":\"project\",\"file_mb\":%.2f,\"vertices\":%zu,\"triangles\":%zu,\"load_s\":%.4f,"
                "\"load_mb_s\":%.1f,\"json_mb\":%.2f,\"rapidjson_s\":%.4f,\"rapidjson_mb_s\":%.1f,"
                "\"ratio\":%.3f,\"peak_rss_mb\":%.1f,\"peak_rss_ratio\":%.2f,\"rapidjson_peak_rss_mb\":%.1f,"
                "\"geometry_s\":%.4f,\"load_geometry_s\":%.4f,\"ratio_with_geometry\":%.3f,"
                "\"peak_rss_with_geometry_mb\":%.1f,\"geometry_prep_s\":%.4f,\"geometry_batch_s\":%.4f,"
                "\"geometry_reference_s\":%.4f,\"geometry_ratio\":%.3f,\"geometry_held_mb\":%.1f,"
                "\"geometry_matches\":%s,\"goal_ratio_met\":%s,\"goal_rss_met\":%s}\n",
                fileMb, vertexCount, triangleCount, loadS, fileMb / loadS, jsonMb, jsonS, jsonMb / jsonS,
                ratio, peakMb, rssRatio, double(jsonPeak) / 1e6, seconds(bestGeometry), seconds(bestTotal),
                seconds(bestTotal) / jsonS, double(totalPeak) / 1e6, prep.prepS, prep.batchS, prep.referenceS,
                prep.ratio, prep.heldMb, prep.matches ? "true" : "false", ratio <= 1.0 ? "true" : "false",
                rssRatio <= 4.0 ? "true" : "false");
    return 0;
}
