#include "Engine/Geometry/SurfaceSplit.h"

namespace Vrel::Glent::Engine {

void clearSubSurfaces(Surface *surface)
{
    // The last owner of a batch frees its buffers: at once with the context current, otherwise
    // when a context of the same share group is next made current.
    surface->subSurfaces.clear();
}

void fillSubSurface(Surface *surface)
{
    QSharedPointer<SubSurface> sub(new SubSurface);
    sub->vertices = surface->vertices;
    sub->indices.resize(surface->indices.size());
    quint16 *out = sub->indices.data();
    for (unsigned idx : qAsConst(surface->indices))
        *out++ = quint16(idx);
    sub->triCount = int(qMin<unsigned>(surface->count, unsigned(surface->indices.size())));
    sub->lineCount = surface->contourCount;
    surface->subSurfaces.append(sub);
}

quint16 addThrashVertex(SubSurface *sub, QMap<Vertex, quint16> &added, const Vertex &v)
{
    auto it = added.constFind(v);
    if (it != added.constEnd())
        return it.value();
    const quint16 idx = quint16(sub->vertices.size());
    sub->vertices.append(v);
    added.insert(v, idx);
    return idx;
}

void SplitSurface(Surface *surface)
{
    clearSubSurfaces(surface);
    const int n = surface->vertices.size();
    if (n < SUB_SURFACE_VERTICES) {
        fillSubSurface(surface);
        return;
    }

    const int k = n / SUB_SURFACE_VERTICES + 1;
    QVector<QSharedPointer<SubSurface>> buckets;
    buckets.reserve(k);
    for (int b = 0; b < k; ++b) {
        QSharedPointer<SubSurface> sub(new SubSurface);
        const int from = b * SUB_SURFACE_VERTICES;
        const int len = qMax(0, qMin(SUB_SURFACE_VERTICES, n - from));
        sub->vertices = surface->vertices.mid(from, len);
        buckets.append(sub);
    }

    // Straddling triangles share vertices through a map per overflow batch. One batch holds at
    // most 65535 vertices; when a triangle might not fit, a further overflow batch is started
    // (16-bit indices would otherwise wrap round and join wrong vertices).
    QVector<QSharedPointer<SubSurface>> overflow;
    QMap<Vertex, quint16> added;
    const unsigned tri = qMin<unsigned>(surface->count, unsigned(surface->indices.size())) / 3 * 3;
    const unsigned *idx = surface->indices.constData();
    for (unsigned i = 0; i < tri; i += 3) {
        const unsigned a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a >= unsigned(n) || b >= unsigned(n) || c >= unsigned(n))
            continue; // cannot come from cutting out; never read past the vertices
        const unsigned va = a / SUB_SURFACE_VERTICES;
        if (va == b / SUB_SURFACE_VERTICES && va == c / SUB_SURFACE_VERTICES) {
            SubSurface *sub = buckets[int(va)].data();
            const unsigned base = va * SUB_SURFACE_VERTICES;
            sub->indices.append(quint16(a - base));
            sub->indices.append(quint16(b - base));
            sub->indices.append(quint16(c - base));
            continue;
        }
        if (overflow.isEmpty() || overflow.last()->vertices.size() > SUB_SURFACE_VERTICES - 3) {
            overflow.append(QSharedPointer<SubSurface>(new SubSurface));
            added.clear();
        }
        SubSurface *sub = overflow.last().data();
        sub->indices.append(addThrashVertex(sub, added, surface->vertices[int(a)]));
        sub->indices.append(addThrashVertex(sub, added, surface->vertices[int(b)]));
        sub->indices.append(addThrashVertex(sub, added, surface->vertices[int(c)]));
    }

    for (const QSharedPointer<SubSurface> &sub : qAsConst(buckets)) {
        sub->triCount = sub->indices.size();
        sub->lineCount = -1;
        surface->subSurfaces.append(sub);
    }
    for (const QSharedPointer<SubSurface> &sub : qAsConst(overflow)) {
        sub->triCount = sub->indices.size();
        sub->lineCount = -1;
        surface->subSurfaces.append(sub);
    }
}

} // namespace Vrel::Glent::Engine
