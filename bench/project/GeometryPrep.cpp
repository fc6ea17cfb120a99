/*
 * Times the geometry preparation of loaded models in two stages and checks its results against a
 * slower reference. The first stage builds each ModelGeometry and the contours of its control
 * surfaces; the second splits nav and control surfaces as the render thread does. The reference
 * recomputes vertex and line counts straight from the model records with std::map.
 * measureGeometryPrep keeps the fastest run of each stage and samples resident memory from the
 * proc status file. It then prepares every model once more to compare per-piece counts with
 * referenceShape, and last times the reference alone.
 */
#include "GeometryPrep.h"

#include "Engine/Geometry/ConstrEdges.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Geometry/SurfaceSplit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QVector3D>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Project::Model;

namespace {

// Returns the number after key in the process status file, scaled from kilobytes to bytes: a line
// "VmRSS:   2048 kB" gives 2048 * 1024 = 2097152. Yields 0 when the file cannot be opened or no
// line starts with key.
qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Resets the peak that VmHWM reports, so a later read covers only what follows; if clear_refs
// cannot be opened the peak is left as it was.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// ---- the reference: the same rules, ordered maps throughout ----

using Pos = std::tuple<float, float, float>;
// Position only, as an ordered tuple, so edges can be keyed and compared by position while normals
// are ignored.
Pos pos(const Vertex &v)
{
    return Pos(v.x, v.y, v.z);
}
QVector3D vec(const Pos &p)
{
    return QVector3D(std::get<0>(p), std::get<1>(p), std::get<2>(p));
}

// One piece cut out of a model with its own compact vertex list; indices point into these
// vertices, not into the model's.
struct RefPiece
{
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
};

// Copies count indices from start, merging vertices equal in position and normal through an
// ordered map, so each distinct vertex gets the next local index in first-seen order. A benchmark
// box, 36 indices over 24 face vertices, yields 24 vertices and 36 indices.
RefPiece refCut(const Model &m, qint32 start, qint32 count)
{
    RefPiece p;
    std::map<Vertex, unsigned> local;
    for (qint32 i = start; i < start + count; ++i) {
        const Model::Vertex &r = m.vertices[m.indices[size_t(i)]];
        const Vertex v(r.x, r.y, r.z, r.nx, r.ny, r.nz);
        auto it = local.find(v);
        if (it == local.end()) {
            it = local.emplace(v, unsigned(p.vertices.size())).first;
            p.vertices.push_back(v);
        }
        p.indices.push_back(it->second);
    }
    return p;
}

// Counts border line indices: an edge used once stays true, a second use turns it false for good,
// and each remaining border edge adds 2. For the quad 0,1,2 and 2,1,3 the shared edge 1-2 drops
// out and four edges remain, 8 indices; a box of six such quads gives 48.
size_t refContour(const RefPiece &p)
{
    std::map<std::pair<unsigned, unsigned>, bool> edges;
    auto add = [&edges](unsigned a, unsigned b) {
        auto r = edges.emplace(std::make_pair(std::min(a, b), std::max(a, b)), true);
        if (!r.second)
            r.first->second = false;
    };
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        add(p.indices[i], p.indices[i + 1]);
        add(p.indices[i + 1], p.indices[i + 2]);
        add(p.indices[i + 2], p.indices[i]);
    }
    size_t n = 0;
    for (const auto &e : edges)
        n += e.second ? 2 : 0;
    return n;
}

// Counts crease and border line indices by position, so faces meeting at a corner with different
// normals still share an edge. Each edge keeps the distinct positions opposite it: one gives a
// border (2), two compare the planes of both triangles, three or more give nothing.
size_t refCreases(const RefPiece &p)
{
    struct Data
    {
        std::vector<Pos> faces;
    };
    std::map<std::pair<Pos, Pos>, Data> edges;
    auto add = [&](unsigned a, unsigned b, unsigned c) {
        Pos pa = pos(p.vertices[a]), pb = pos(p.vertices[b]);
        if (pb < pa)
            std::swap(pa, pb);
        Data &d = edges[std::make_pair(pa, pb)];
        const Pos o = pos(p.vertices[c]);
        if (std::find(d.faces.begin(), d.faces.end(), o) == d.faces.end())
            d.faces.push_back(o);
    };
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const unsigned a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
        add(a, b, c);
        add(b, c, a);
        add(a, c, b);
    }
    size_t n = 0;
    for (const auto &e : edges) {
        if (e.second.faces.size() == 1) {
            n += 2;
        } else if (e.second.faces.size() == 2) {
            const QVector3D A = vec(e.first.first), B = vec(e.first.second);
            const QVector3D P = vec(e.second.faces[0]), Q = vec(e.second.faces[1]);
            const QVector3D M = QVector3D::crossProduct(P - A, B - P).normalized();
            const QVector3D N = QVector3D::crossProduct(Q - B, Q - A).normalized();
            const float d = QVector3D::dotProduct(M, N);
            // A crease only when the normals are neither nearly equal nor nearly opposite: box
            // faces at a right angle give d near 0 and count, while the coplanar halves of one
            // face give d near 1 or -1 and do not.
            n += (d > -0.8f && d < 0.98f) ? 2 : 0;
        }
    }
    return n;
}

// Vertices and lines of every piece, in a fixed order, to compare both ways.
using Shape = std::vector<std::pair<size_t, size_t>>;

// Builds the expected counts in the order the comparison uses: constructions in record order with
// crease lines, then one entry per nav target with no lines, then one per control and role with
// contour lines, both in ascending key order.
Shape referenceShape(const Model &m)
{
    Shape s;
    for (const auto &c : m.constructions) {
        const RefPiece p = refCut(m, c->start, c->count);
        s.emplace_back(p.vertices.size(), refCreases(p));
    }
    // Later records of the same target or control and role replace earlier ones.
    std::map<qint32, std::pair<size_t, size_t>> nav;
    for (const auto &n : m.navSurfaces)
        nav[n->target] = std::make_pair(refCut(m, n->start, n->count).vertices.size(), size_t(0));
    std::map<std::pair<qint32, QString>, std::pair<size_t, size_t>> controls;
    for (const auto &c : m.surfaces) {
        const RefPiece p = refCut(m, c->start, c->count);
        controls[std::make_pair(c->controlId, c->role)] = std::make_pair(p.vertices.size(), refContour(p));
    }
    for (const auto &n : nav)
        s.push_back(n.second);
    for (const auto &c : controls)
        s.push_back(c.second);
    return s;
}

// Loader-side step timed together with building the ModelGeometry; only control surfaces get a
// contour here.
void prepare(ModelGeometry &g)
{
    for (Control &c : g.controls)
        for (Surface &s : c.surfaces)
            s.buildContour();
}

// What the render thread still does before upload (constructions are batched by the loader).
void batch(ModelGeometry &g)
{
    for (Surface &s : g.navSurfaces)
        SplitSurface(&s);
    for (Control &c : g.controls)
        for (Surface &s : c.surfaces)
            SplitSurface(&s);
}

// Sums the line index counts of the split parts; zero or negative counts add nothing. Callers
// halve the sum to get lines.
size_t lineIndices(const Surface &s)
{
    size_t n = 0;
    for (const auto &sub : s.subSurfaces)
        n += sub->lineCount > 0 ? size_t(sub->lineCount) : 0;
    return n;
}

} // namespace

GeometryPrepFigures measureGeometryPrep(const std::vector<std::shared_ptr<Model>> &models, int runs)
{
    GeometryPrepFigures f;
    qint64 bestPrep = std::numeric_limits<qint64>::max(), bestBatch = bestPrep, bestRef = bestPrep;
    resetPeak();
    for (int run = 0; run < runs; ++run) {
        const qint64 before = statusBytes("VmRSS:");
        std::vector<ModelGeometry> geometries;
        // Reserving keeps emplace_back from moving geometries already prepared, which would add
        // copying to the timed part.
        geometries.reserve(models.size());
        QElapsedTimer t;
        t.start();
        for (const auto &m : models) {
            geometries.emplace_back(*m);
            prepare(geometries.back());
        }
        bestPrep = std::min(bestPrep, t.nsecsElapsed());
        t.restart();
        for (ModelGeometry &g : geometries)
            batch(g);
        bestBatch = std::min(bestBatch, t.nsecsElapsed());
        if (run == 0) // later runs reuse what the first one freed
            f.rssMb = double(statusBytes("VmRSS:") - before) / 1e6;
        // Overwritten on each run, so the figures of the last run remain.
        qint64 held = 0;
        size_t pieces = 0, lines = 0;
        for (const ModelGeometry &g : geometries) {
            held += g.byteSize();
            pieces += size_t(g.constructions.size() + g.navSurfaces.size());
            for (const Surface &s : g.constructions)
                lines += lineIndices(s) / 2;
            for (const Control &c : g.controls) {
                pieces += size_t(c.surfaces.size());
                for (const Surface &s : c.surfaces)
                    lines += lineIndices(s) / 2;
            }
        }
        f.heldMb = double(held) / 1e6;
        f.pieces = pieces;
        f.lines = lines;
    }
    f.peakRssMb = double(statusBytes("VmHWM:")) / 1e6;

    // Ours against the reference, piece by piece (constructions in record order, the rest by key).
    f.matches = true;
    // Prepares and batches each model once more outside any timing and stops at the first model
    // whose counts differ.
    for (const auto &m : models) {
        ModelGeometry g(*m);
        prepare(g);
        batch(g);
        Shape ours;
        for (const Surface &s : g.constructions)
            ours.emplace_back(size_t(s.vertices.size()), lineIndices(s));
        for (const Surface &s : g.navSurfaces)
            ours.emplace_back(size_t(s.vertices.size()), size_t(0));
        for (const Control &c : g.controls)
            for (const Surface &s : c.surfaces)
                ours.emplace_back(size_t(s.vertices.size()), size_t(qMax(0, s.contourCount)));
        if (ours != referenceShape(*m)) {
            f.matches = false;
            break;
        }
    }

    // Times the reference alone over the same number of runs; sink keeps its results in use, and
    // an empty total for non-empty input also marks a mismatch.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        size_t sink = 0;
        for (const auto &m : models)
            sink += referenceShape(*m).size();
        bestRef = std::min(bestRef, t.nsecsElapsed());
        if (sink == 0 && !models.empty())
            f.matches = false;
    }

    f.prepS = double(bestPrep) / 1e9;
    f.batchS = double(bestBatch) / 1e9;
    f.referenceS = double(bestRef) / 1e9;
    // Below 1 the prepared path beats the reference: 0.3 s plus 0.1 s against 0.8 s gives 0.5. A
    // zero reference time gives 0.
    f.ratio = f.referenceS > 0 ? (f.prepS + f.batchS) / f.referenceS : 0;
    return f;
}
