/*
 * Gives each piece of a model its per-surface work: outline extraction, a flatness test, a
 * bounding box with a segment-box test, and hand-off to SurfaceSplit for batching and upload. A
 * cut fills vertices and indices and then calls updateBox, buildContour appends the outline after
 * the triangles, and init splits and uploads. A process-wide atomic contour width seeds every new
 * surface, so the UI thread can change it while other threads construct surfaces.
 */
#include "Engine/Geometry/Surface.h"

#include "Engine/Geometry/SurfaceSplit.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <vector>

namespace Vrel::Glent::Engine {

namespace {
std::atomic<float> s_contourWidth{1.0f};
}

void Surface::setDefaultContourWidth(float width)
{
    s_contourWidth.store(width);
}

float Surface::defaultContourWidth()
{
    return s_contourWidth.load();
}

Surface::Surface() : contourWidth(defaultContourWidth()) {}

Surface::Surface(unsigned s, unsigned c) : contourWidth(defaultContourWidth()), start(s), count(c) {}

// With start 0 and count ni, every copied index counts as triangles; the box is taken here because
// no cutter runs on these surfaces.
Surface::Surface(const Vertex *v, const unsigned short *idx, unsigned nv, unsigned ni)
    : contourWidth(defaultContourWidth()), start(0), count(ni)
{
    vertices.resize(int(nv));
    std::copy(v, v + nv, vertices.begin());
    indices.resize(int(ni));
    std::copy(idx, idx + ni, indices.begin());
    updateBox();
}

void Surface::enable(bool on, int cmd)
{
    enabled = on;
    command = cmd;
}

void Surface::buildContour()
{
    // The scan runs once. A closed mesh finds no border and leaves contourCount at -1, so such a
    // mesh is scanned again on every call.
    if (contourCount != -1)
        return;
    // Only whole triangles inside count are used, which also leaves out an appended contour. For
    // example count 10 gives 9 indices, or 3 triangles.
    const unsigned tri = qMin<unsigned>(count, unsigned(indices.size())) / 3 * 3;
    std::vector<quint64> edges;
    edges.reserve(tri);
    const unsigned *idx = indices.constData();
    auto add = [&edges](quint32 a, quint32 b) {
        // Each edge is packed with the smaller index in the high half, so 5→2 and 2→5 produce the
        // same key and match.
        edges.push_back(a < b ? (quint64(a) << 32 | b) : (quint64(b) << 32 | a));
    };
    for (unsigned i = 0; i < tri; i += 3) {
        add(idx[i], idx[i + 1]);
        add(idx[i + 1], idx[i + 2]);
        add(idx[i + 2], idx[i]);
    }
    // Sorting places equal edges next to each other, so each run below is one edge together with
    // its repeats.
    std::sort(edges.begin(), edges.end());

    QVector<unsigned> border;
    for (size_t g = 0; g < edges.size();) {
        size_t end = g + 1;
        while (end < edges.size() && edges[end] == edges[g])
            ++end;
        // An edge used by exactly one triangle is a border. Two triangles sharing one edge give 6
        // edges, of which 4 are borders, so the outline has 8 indices.
        if (end - g == 1) {
            border.append(unsigned(edges[g] >> 32));
            border.append(unsigned(edges[g] & 0xFFFFFFFFu));
        }
        g = end;
    }
    if (border.isEmpty())
        return;
    // The outline goes after the triangles so that a single batch holds the triangles and then the
    // line pairs; fillSubSurface passes contourCount on as lineCount.
    contourStart = indices.size();
    contourCount = border.size();
    indices.append(border);
}

void Surface::calcFlat()
{
    flat = true;
    // Triangles whose indices fall outside the vertices are skipped, and a surface with no
    // triangles stays flat. For example heights 0, 0.5 and 1.2 differ by 1.2, so the surface is
    // not flat.
    const unsigned tri = qMin<unsigned>(count, unsigned(indices.size())) / 3 * 3;
    const int nv = vertices.size();
    for (unsigned i = 0; i < tri; i += 3) {
        const unsigned a = indices[int(i)], b = indices[int(i + 1)], c = indices[int(i + 2)];
        if (a >= unsigned(nv) || b >= unsigned(nv) || c >= unsigned(nv))
            continue;
        const float za = vertices[int(a)].z, zb = vertices[int(b)].z, zc = vertices[int(c)].z;
        if (qAbs(za - zb) > 1.0f || qAbs(zb - zc) > 1.0f || qAbs(za - zc) > 1.0f) {
            flat = false;
            return;
        }
    }
}

void Surface::updateBox()
{
    // boxed is false during the scan, so an early return on a non-finite coordinate leaves the
    // surface with no box and the old corner values untouched.
    boxed = false;
    if (vertices.isEmpty())
        return;
    float lo[3] = {vertices.first().x, vertices.first().y, vertices.first().z};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const Vertex &v : qAsConst(vertices)) {
        const float p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(p[k]))
                return;
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    std::copy(lo, lo + 3, boxLo);
    std::copy(hi, hi + 3, boxHi);
    boxed = true;
}

bool Surface::mayBeCrossedBy(const QVector3D &p0, const QVector3D &p1) const
{
    return !boxed || segmentMayCross(boxLo, boxHi, p0, p1);
}

bool Surface::segmentMayCross(const float low[3], const float high[3], const QVector3D &p0, const QVector3D &p1)
{
    const double a[3] = {p0.x(), p0.y(), p0.z()};
    const double b[3] = {p1.x(), p1.y(), p1.z()};
    // Starting scale at 1 keeps the margin at least 1e-4 near the origin. With coordinates up to
    // 5000 the margin is 0.5.
    double scale = 1.0;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(a[k]) || !std::isfinite(b[k]))
            return true; // left to the triangle tests
        scale = std::max({scale, std::fabs(a[k]), std::fabs(b[k]), std::fabs(double(low[k])),
                          std::fabs(double(high[k]))});
    }
    // Single-precision crossing points stray by a few units in the last place of the largest
    // coordinate involved; the margin is far wider than that.
    const double margin = scale * 1e-4;
    // This is the slab test: [enter, leave] is the part of the segment, as a parameter from 0 to
    // 1, that lies inside every widened slab checked so far.
    double enter = 0.0, leave = 1.0;
    for (int k = 0; k < 3; ++k) {
        const double lo = double(low[k]) - margin, hi = double(high[k]) + margin;
        const double d = b[k] - a[k];
        // A segment parallel to this axis either lies within the slab or misses the box entirely.
        if (d == 0.0) {
            if (a[k] < lo || a[k] > hi)
                return false;
            continue;
        }
        double t0 = (lo - a[k]) / d, t1 = (hi - a[k]) / d;
        // The swap handles a segment running toward the lower side of the slab.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // An empty interval means no point of the segment lies inside all three slabs.
        if (enter > leave)
            return false;
    }
    return true;
}

void Surface::init()
{
    // SplitSurface first drops any old batches, so calling init again rebuilds and re-uploads
    // them.
    SplitSurface(this);
    for (const QSharedPointer<SubSurface> &sub : qAsConst(subSurfaces))
        sub->init();
}

void Surface::release()
{
    clearSubSurfaces(this);
}

} // namespace Vrel::Glent::Engine
