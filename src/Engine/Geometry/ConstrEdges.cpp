#include "Engine/Geometry/ConstrEdges.h"

#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Vrel::Glent::Engine {

namespace {

QVector3D position(const Vertex &v)
{
    return QVector3D(v.x, v.y, v.z);
}

bool positionLess(const Vertex &a, const Vertex &b)
{
    const quint32 ax = Vertex::orderKey(a.x), bx = Vertex::orderKey(b.x);
    if (ax != bx)
        return ax < bx;
    const quint32 ay = Vertex::orderKey(a.y), by = Vertex::orderKey(b.y);
    if (ay != by)
        return ay < by;
    return Vertex::orderKey(a.z) < Vertex::orderKey(b.z);
}

// One side of one triangle: the edge between two vertices and the vertex opposite to it.
struct EdgeUse
{
    quint64 key; // ranks of the two end positions, the smaller first
    quint32 seq; // order of appearance
    quint16 i0, i1, opposite;

    bool operator<(const EdgeUse &o) const { return key != o.key ? key < o.key : seq < o.seq; }
};

// M . N of two faces at edge A-B (A the lexicographically smaller end) with opposite points P, Q,
// where M and N are the normalised (P - A) x (B - P) and (Q - B) x (Q - A). A vanishing normal
// (squared length within 1e-12, as QVector3D::normalized treats it) counts as zero.
float foldCosine(const QVector3D &a, const QVector3D &b, const QVector3D &p, const QVector3D &q)
{
    auto cross = [](double ux, double uy, double uz, double vx, double vy, double vz, double out[3]) {
        out[0] = uy * vz - uz * vy;
        out[1] = uz * vx - ux * vz;
        out[2] = ux * vy - uy * vx;
    };
    double m[3], n[3];
    cross(double(p.x()) - a.x(), double(p.y()) - a.y(), double(p.z()) - a.z(), double(b.x()) - p.x(),
          double(b.y()) - p.y(), double(b.z()) - p.z(), m);
    cross(double(q.x()) - b.x(), double(q.y()) - b.y(), double(q.z()) - b.z(), double(q.x()) - a.x(),
          double(q.y()) - a.y(), double(q.z()) - a.z(), n);
    const double mm = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (mm <= 1e-12 || nn <= 1e-12)
        return 0.0f;
    return float((m[0] * n[0] + m[1] * n[1] + m[2] * n[2]) / std::sqrt(mm * nn));
}

} // namespace

void buildConstrEdge(SubSurface *sub)
{
    const int nv = sub->vertices.size();
    const int triIndices = qMin(sub->triCount, sub->indices.size()) / 3 * 3;
    sub->indices.resize(qMax(0, qMin(sub->triCount, sub->indices.size())));
    sub->lineCount = -1;
    if (nv == 0 || triIndices == 0)
        return;

    // Rank every vertex by its position; equal positions share a rank.
    const Vertex *verts = sub->vertices.constData();
    // Scratch space reused across batches of this thread (pieces are often tiny and many).
    thread_local std::vector<quint32> order, rank;
    thread_local std::vector<EdgeUse> uses;
    order.resize(static_cast<size_t>(nv));
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [verts](quint32 a, quint32 b) { return positionLess(verts[a], verts[b]); });
    rank.resize(static_cast<size_t>(nv));
    quint32 r = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && positionLess(verts[order[i - 1]], verts[order[i]]))
            ++r;
        rank[order[i]] = r;
    }

    uses.clear();
    uses.reserve(size_t(triIndices));
    const quint16 *idx = sub->indices.constData();
    quint32 seq = 0;
    auto add = [&](quint16 a, quint16 b, quint16 opposite) {
        const quint32 ra = rank[a], rb = rank[b];
        const quint64 key = ra < rb ? (quint64(ra) << 32 | rb) : (quint64(rb) << 32 | ra);
        uses.push_back(EdgeUse{key, seq++, a, b, opposite});
    };
    for (int i = 0; i < triIndices; i += 3) {
        const quint16 a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a >= nv || b >= nv || c >= nv)
            continue;
        add(a, b, c);
        add(b, c, a);
        add(a, c, b);
    }
    std::sort(uses.begin(), uses.end());

    // Line pairs gathered first, so the index list grows once, to its final size.
    thread_local std::vector<quint16> lines;
    lines.clear();
    for (size_t g = 0; g < uses.size();) {
        size_t end = g + 1;
        while (end < uses.size() && uses[end].key == uses[g].key)
            ++end;
        // Faces of this edge: distinct opposite positions, in order of appearance.
        quint16 faces[2] = {uses[g].opposite, 0};
        int faceCount = 1;
        for (size_t u = g + 1; u < end && faceCount < 3; ++u) {
            const quint32 ro = rank[uses[u].opposite];
            if (ro == rank[faces[0]] || (faceCount == 2 && ro == rank[faces[1]]))
                continue;
            if (faceCount < 2)
                faces[1] = uses[u].opposite;
            ++faceCount;
        }
        bool draw = faceCount == 1;
        if (faceCount == 2) {
            const quint16 e0 = uses[g].i0, e1 = uses[g].i1;
            const bool firstIsA = rank[e0] <= rank[e1];
            const QVector3D a = position(verts[firstIsA ? e0 : e1]);
            const QVector3D b = position(verts[firstIsA ? e1 : e0]);
            const float cosine = foldCosine(a, b, position(verts[faces[0]]), position(verts[faces[1]]));
            draw = cosine > -0.8f && cosine < 0.98f;
        }
        if (draw) {
            lines.push_back(uses[g].i0);
            lines.push_back(uses[g].i1);
        }
        g = end;
    }

    if (lines.empty())
        return;
    const int triangleEnd = sub->indices.size();
    sub->indices.reserve(triangleEnd + int(lines.size()));
    sub->indices.resize(triangleEnd + int(lines.size()));
    std::copy(lines.begin(), lines.end(), sub->indices.begin() + triangleEnd);
    sub->lineCount = int(lines.size());
}

} // namespace Vrel::Glent::Engine
