// bench_project: loading a large, geometry-heavy TF07 project (reader plus records, then also the
// geometry preparation as the loader thread runs it) against RapidJSON parsing the same record tree
// written as compact JSON into its DOM, in one run: each load in a fresh process, interleaved,
// medians. Prints the figures and, last, one JSON line. `--save FILE` also writes the generated
// project.
#include "Engine/Geometry/GeometryPreparation.h"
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
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Vrel::Glent::Logic::Project;

namespace {

constexpr int ModelCount = 240;
// 36 indices per box give 12 triangles, 754560 triangles over all models.
constexpr int BoxesPerModel = 262; // 24 vertices each: 1.509 million vertices in all
// Locations, their groups and the nav targets all use ids 1 to LocationCount.
constexpr int LocationCount = 120;
// Enginery ids run from 1000 to 1000 + EngineryCount - 1; control surfaces, labels, groups and
// placed controls all draw from that range.
constexpr int EngineryCount = 2400;
constexpr int Runs = 7; // medians of interleaved runs: the machines are shared with other work

// Resident set high-water mark of this process, in bytes; reset() starts a new measurement.
struct PeakRss
{
    // Resets the high-water mark so peak() afterwards covers only what follows; nothing happens if
    // clear_refs cannot be opened.
    static void reset()
    {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
    }
    // Finds the line starting with key and returns its first number times 1024, the status file's
    // kilobytes in bytes; 0 when the file or the key is missing.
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

// Builds BoxesPerModel axis-aligned boxes in rows of 16, each with 24 vertices, four per face
// carrying that face's normal, so no corner is shared between faces. The seed, advanced once per
// box, gives each box an x offset of 0 to 0.099 and a width of 1.0 to 1.3; the height stays 2.8.
// The same id and seed always give the same model.
std::shared_ptr<Model> makeModel(qint32 id, quint32 seed)
{
    auto m = std::make_shared<Model>();
    m->id = id;
    m->vertices.reserve(BoxesPerModel * 24);
    m->indices.reserve(BoxesPerModel * 36);
    static const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int b = 0; b < BoxesPerModel; ++b) {
        seed = seed * 1664525u + 1013904223u;
        // x0 comes from column b % 16 at 1.5 apart, y0 from row b / 16 at 1.25: box 17 sits in
        // column 1, row 1, at x0 = 1.5 plus its offset and y0 = 1.25.
        const float x0 = float(b % 16) * 1.5f + float(seed % 100) / 1000.f, y0 = float(b / 16) * 1.25f;
        const float w = 1.0f + float(seed % 7) * 0.05f, h = 2.8f;
        const quint32 base = quint32(m->vertices.size());
        for (int face = 0; face < 6; ++face) {
            const float *n = normals[face];
            for (int corner = 0; corner < 4; ++corner) {
                // Corners 0 to 3 map to (u, v) = (0,0), (1,0), (0,1), (1,1).
                const float u = float(corner & 1), v = float(corner >> 1);
                Model::Vertex vx;
                // Faces come in pairs per axis: even faces lie on the far side (1), odd ones on
                // the near side (0), and the other two axes take the corner's u and v.
                const int axis = face / 2;
                const float side = (face % 2 == 0) ? 1.f : 0.f;
                float p[3];
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                vx.x = x0 + p[0] * w;
                vx.y = y0 + p[1] * w;
                // Only x and y scale by w; z scales by the fixed height.
                vx.z = p[2] * h;
                vx.nx = n[0];
                vx.ny = n[1];
                vx.nz = n[2];
                m->vertices.push_back(vx);
            }
            // Two triangles per face, 0,1,2 and 2,1,3, sharing the edge between corners 1 and 2;
            // face 2 of the first box uses indices 8, 9, 10, 10, 9, 11.
            const quint32 f = base + quint32(face * 4);
            for (quint32 k : {0u, 1u, 2u, 2u, 1u, 3u})
                m->indices.push_back(f + k);
        }
        // Every box is a coloured construction; every fourth one a control surface, some lead on.
        auto c = std::make_shared<Model::Construction>();
        // Each construction covers exactly the 36 indices of its own box.
        c->start = b * 36;
        c->count = 36;
        c->red = 0.8;
        c->green = 0.7 + 0.001 * (b % 100);
        c->blue = 0.6;
        m->constructions.push_back(c);
        // Boxes 0, 4, ..., 260 give 66 control surfaces per model; their control ids are drawn
        // from 2400 values, so two surfaces of one model can share a control and role.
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
        // Boxes 0, 50, ..., 250 give six nav surfaces per model, each targeting a location id from
        // 1 to LocationCount.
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

// Builds the whole record tree: engineries of four kinds in turn, one lighting group and one
// location per location id, and the models, cross-referenced by id so that each reference names a
// record that is built here.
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
        // i % 4 picks the kind: 0 dimming light, 1 blind motor, 2 switching light, 3 plain
        // temperature sensor; 600 of each.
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
        // g * 20 + k runs from 0 to 2399, so the modulo never wraps and the 120 groups of 20 cover
        // every enginery exactly once.
        for (int k = 0; k < 20; ++k)
            group->members.push_back(1000 + (g * 20 + k) % EngineryCount);
        p.groups.push_back(group);
    }
    for (int l = 0; l < LocationCount; ++l) {
        auto loc = std::make_shared<Location>();
        loc->id = l + 1;
        loc->code = QString::number(l);
        loc->name = QStringLiteral("Room %1").arg(l + 1);
        // Location 1 is the root with path {1}; every other location hangs directly under it.
        loc->path = l == 0 ? std::vector<qint32>{1} : std::vector<qint32>{1, l + 1};
        for (int v = 0; v < 3; ++v) {
            auto a = std::make_shared<Location::Arrangement>();
            a->eye = {10.0 + v, -30.0, 25.0};
            a->target = {10.0, 8.0, 0.0};
            a->title = QStringLiteral("View %1").arg(v + 1);
            for (int m = 0; m < 2; ++m) {
                auto placed = std::make_shared<Location::Arrangement::Model>();
                // l * 2 + m runs from 0 to 239, so location l places models 2l + 1 and 2l + 2 and
                // every model appears in exactly one location.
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
                // l * 20 + m * 10 + c spans 0 to 2399, so across all locations every enginery is
                // placed once as a control.
                control->objectId = 1000 + (l * 20 + m * 10 + c) % EngineryCount;
                control->flag = true;
                placed->controls.push_back(control);
            }
            auto t = std::make_shared<Location::Model::Transition>();
            // Each room leads to the next; room 120 wraps to room 1.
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

// Takes the vector by value so sorting leaves the caller's samples alone; an even count returns
// the upper of the two middle values, an empty one 0.
qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double seconds(qint64 ns)
{
    return double(ns) / 1e9;
}

// One measurement in a process of its own, so that every load starts on fresh memory as the
// app's does: prints the nanoseconds, the resident peak and the resident size before, and the
// vertices seen.
int measureOnce(const char *kind, const QString &path)
{
    // The file is read before the peak reset and the timer start, so disk reading stays out of the
    // time while its bytes count in the base and the peak.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    in.close();
    size_t vertices = 0;
    PeakRss::reset();
    const qint64 base = PeakRss::current();
    QElapsedTimer timer;
    timer.start();
    if (qstrcmp(kind, "json") == 0) {
        rapidjson::Document doc;
        doc.Parse(bytes.constData()); // its fastest in-memory path (null-terminated text)
        // The time stops right after parsing, before the error check and the vertex count.
        const qint64 ns = timer.nsecsElapsed();
        if (doc.HasParseError())
            return 1;
        // Counting each model's vertex array checks that the DOM holds the whole model list.
        for (const auto &m : doc["models"].GetArray())
            vertices += m["vertices"].Size();
        // One line in the format measure parses: nanoseconds, peak bytes, base bytes and vertices,
        // space separated.
        std::printf("%lld %lld %lld %zu\n", ns, PeakRss::peak(), base, vertices);
        return 0;
    }
    Data data;
    Loader loader(bytes);
    if (qstrcmp(kind, "geometry") == 0) {
        // As the loader thread does it: models prepared on the other cores while the rest is read.
        if (Vrel::Glent::Engine::loadWithGeometry(loader, data).size() != data.models.size())
            return 1;
    } else {
        data.load(loader);
        // For comparison: read first, then prepare every model on this one core, or on every core.
        const bool serial = qstrcmp(kind, "serial") == 0, after = qstrcmp(kind, "after") == 0;
        // A result size other than the model count makes the child exit with 1, which measure
        // reports as a failed run.
        if ((serial || after) &&
            Vrel::Glent::Engine::prepareModelGeometries(data.models, serial ? 1 : 0).size() != data.models.size())
            return 1;
    }
    // The time covers reading plus any preparation; counting vertices afterwards is left out.
    const qint64 ns = timer.nsecsElapsed();
    for (const auto &m : data.models)
        vertices += m->vertices.size();
    std::printf("%lld %lld %lld %zu\n", ns, PeakRss::peak(), base, vertices);
    return 0;
}

// One child's report: time in nanoseconds, peak and base resident bytes, and vertices seen.
struct Sample
{
    qint64 ns = 0, peak = 0, base = 0;
    size_t vertices = 0;
};

// Runs this executable again with --measure and parses its single output line into out. Returns
// false on a run longer than 600000 ms, ten minutes, on a crash, a non-zero exit code or output
// other than four fields.
bool measure(const char *self, const char *kind, const QString &path, Sample &out)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--measure"), QString::fromLatin1(kind), path});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 4)
        return false;
    out.ns = f[0].toLongLong();
    out.peak = f[1].toLongLong();
    out.base = f[2].toLongLong();
    out.vertices = size_t(f[3].toULongLong());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Children take this path before any project is generated, so their memory holds only what
    // measureOnce builds.
    if (argc == 4 && qstrcmp(argv[1], "--measure") == 0)
        return measureOnce(argv[2], QString::fromLocal8Bit(argv[3]));

    QByteArray bytes;
    size_t vertexCount = 0, triangleCount = 0;
    {
        // The generated records live only in this block and are freed before measuring; only the
        // written bytes and the counts remain.
        const Data project = makeProject();
        for (const auto &m : project.models) {
            vertexCount += m->vertices.size();
            // Three indices per triangle.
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

    // The same record tree as compact JSON, for RapidJSON to parse into its DOM.
    QTemporaryDir dir;
    const QString projectPath = dir.filePath(QStringLiteral("bench.tf07"));
    const QString jsonPath = dir.filePath(QStringLiteral("bench.json"));
    double jsonMb = 0;
    {
        // The JSON is written from records read back from the bytes, so both inputs describe what
        // the loader sees.
        Data data;
        Loader loader(bytes);
        data.load(loader);
        ProjectJson::Options options;
        options.compact = true;
        options.showSecrets = true;
        const std::string json = ProjectJson::write(data, options);
        jsonMb = double(json.size()) / 1e6;
        QFile p(projectPath), j(jsonPath);
        // dir.isValid() is checked first in the chain; a short write of either file ends the
        // benchmark with exit code 1.
        if (!dir.isValid() || !p.open(QIODevice::WriteOnly) || p.write(bytes) != bytes.size() ||
            !j.open(QIODevice::WriteOnly) || j.write(json.data(), qint64(json.size())) != qint64(json.size())) {
            std::printf("error: cannot write the inputs to %s\n", qPrintable(dir.path()));
            return 1;
        }
    }

    // Ours and the reference, each in a fresh process, interleaved run by run so that load from
    // other work on the machine falls on both alike; medians. Ours: reader plus records alone,
    // then with the geometry preparation as the loader thread runs it (on every core, and on one
    // for comparison).
    std::vector<qint64> loadNs, totalNs, serialNs, afterNs, jsonNs;
    qint64 loadPeak = 0, totalPeak = 0, jsonPeak = 0, baseRss = 0, jsonBaseRss = 0;
    // Within each run the five kinds follow one another, so a spell of outside load falls on
    // neighbouring samples of every kind.
    for (int run = 0; run < Runs; ++run) {
        Sample load, total, serial, after, json;
        if (!measure(argv[0], "load", projectPath, load) || !measure(argv[0], "geometry", projectPath, total) ||
            !measure(argv[0], "serial", projectPath, serial) || !measure(argv[0], "after", projectPath, after) ||
            !measure(argv[0], "json", jsonPath, json)) {
            std::printf("error: a measuring process failed\n");
            return 1;
        }
        for (const Sample *s : {&load, &total, &serial, &after, &json}) {
            // Each child must report the generated vertex count, so a child that read only part of
            // its input fails the benchmark.
            if (s->vertices != vertexCount) {
                std::printf("error: saw %zu vertices of %zu\n", s->vertices, vertexCount);
                return 1;
            }
        }
        loadNs.push_back(load.ns);
        totalNs.push_back(total.ns);
        serialNs.push_back(serial.ns);
        afterNs.push_back(after.ns);
        jsonNs.push_back(json.ns);
        // Peaks keep the largest value over all runs rather than a median; the base sizes keep the
        // last run's.
        loadPeak = std::max(loadPeak, load.peak);
        totalPeak = std::max(totalPeak, total.peak);
        jsonPeak = std::max(jsonPeak, json.peak);
        baseRss = load.base;
        jsonBaseRss = json.base;
    }
    const qint64 medianLoad = median(loadNs), medianTotal = median(totalNs);
    // A difference of medians, not a median of differences: median load 0.90 s and median load
    // plus geometry 1.20 s give 0.30 s.
    const qint64 medianGeometry = medianTotal - medianLoad;
    const qint64 medianSerial = median(serialNs), medianAfter = median(afterNs), medianJson = median(jsonNs);

    // Geometry preparation in detail (loader and render-thread CPU parts, against a reference); last,
    // because it takes its own peak RSS measurements.
    GeometryPrepFigures prep;
    {
        Data data;
        Loader loader(bytes);
        data.load(loader);
        // The models handed over stay alive with data for the whole measurement.
        prep = measureGeometryPrep(data.models, Runs);
    }

    const double loadS = seconds(medianLoad), jsonS = seconds(medianJson);
    // Below 1 the reader is faster than RapidJSON on the same records.
    const double ratio = loadS / jsonS;
    const double peakMb = double(loadPeak) / 1e6;
    // Peak over file size: a 400 MB peak for a 100 MB file gives 4.0, exactly the goal.
    const double rssRatio = double(loadPeak) / double(bytes.size());
    std::printf("glent load (reader + records): %.3f s, %.0f MB/s (median of %d)\n", loadS,
                fileMb / loadS, Runs);
    std::printf("RapidJSON DOM parse of %.1f MB JSON: %.3f s, %.0f MB/s (median of %d)\n", jsonMb,
                jsonS, jsonMb / jsonS, Runs);
    std::printf("time ratio glent/RapidJSON: %.2f (goal <= 1.0)\n", ratio);
    std::printf("peak RSS during load: %.1f MB (process before load %.1f MB, file bytes and JSON text included) = %.2fx "
                "the file (goal <= 4x)\n",
                peakMb, double(baseRss) / 1e6, rssRatio);
    std::printf(
        "geometry preparation: %.3f s; load plus geometry: %.3f s = %.2fx RapidJSON, peak RSS %.1f MB = "
        "%.2fx the file\n",
        seconds(medianGeometry), seconds(medianTotal), seconds(medianTotal) / jsonS, double(totalPeak) / 1e6,
        double(totalPeak) / double(bytes.size()));
    std::printf("for comparison, load then geometry: on one core %.3f s = %.2fx RapidJSON, on every core %.3f s = "
                "%.2fx; preparing while reading is %.2fx faster than the one-core path\n",
                seconds(medianSerial), seconds(medianSerial) / jsonS, seconds(medianAfter), seconds(medianAfter) / jsonS,
                medianTotal > 0 ? double(medianSerial) / double(medianTotal) : 0.0);
    std::printf("geometry preparation in detail: loader part %.3f s, render-thread CPU part %.3f s, "
                "reference %.3f s, "
                "ratio %.2f; %zu pieces, %zu contour lines, %.1f MB held, results %s the reference\n",
                prep.prepS, prep.batchS, prep.referenceS, prep.ratio, prep.pieces, prep.lines, prep.heldMb,
                prep.matches ? "match" : "DIFFER FROM");
    std::printf("peak RSS during RapidJSON parse: %.1f MB (before %.1f MB, JSON text included)\n",
                double(jsonPeak) / 1e6, double(jsonBaseRss) / 1e6);
    // Last, the same figures as one JSON object, with one goal flag each for the time ratio with
    // geometry, the time ratio without it and the peak RSS ratio.
    std::printf("{\"bench\":\"project\",\"file_mb\":%.2f,\"vertices\":%zu,\"triangles\":%zu,\"load_s\":%.4f,"
                "\"load_mb_s\":%.1f,\"json_mb\":%.2f,\"rapidjson_s\":%.4f,\"rapidjson_mb_s\":%.1f,"
                "\"ratio\":%.3f,\"peak_rss_mb\":%.1f,\"peak_rss_ratio\":%.2f,\"rapidjson_peak_rss_mb\":%.1f,"
                "\"geometry_s\":%.4f,\"load_geometry_s\":%.4f,\"ratio_with_geometry\":%.3f,"
                "\"peak_rss_with_geometry_mb\":%.1f,\"geometry_prep_s\":%.4f,\"geometry_batch_s\":%.4f,"
                "\"geometry_reference_s\":%.4f,\"geometry_ratio\":%.3f,\"geometry_held_mb\":%.1f,"
                "\"geometry_matches\":%s,\"load_geometry_one_core_s\":%.4f,\"ratio_with_geometry_one_core\":%.3f,"
                "\"load_then_geometry_all_cores_s\":%.4f,"
                "\"goal_ratio_with_geometry_met\":%s,\"goal_ratio_met\":%s,\"goal_rss_met\":%s}\n",
                fileMb, vertexCount, triangleCount, loadS, fileMb / loadS, jsonMb, jsonS, jsonMb / jsonS,
                ratio, peakMb, rssRatio, double(jsonPeak) / 1e6, seconds(medianGeometry), seconds(medianTotal),
                seconds(medianTotal) / jsonS, double(totalPeak) / 1e6, prep.prepS, prep.batchS, prep.referenceS,
                prep.ratio, prep.heldMb, prep.matches ? "true" : "false", seconds(medianSerial), seconds(medianSerial) / jsonS,
                seconds(medianAfter), seconds(medianTotal) / jsonS <= 1.0 ? "true" : "false", ratio <= 1.0 ? "true" : "false",
                rssRatio <= 4.0 ? "true" : "false");
    return 0;
}
