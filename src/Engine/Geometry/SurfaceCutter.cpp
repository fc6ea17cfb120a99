/*
 * Cuts index ranges of one model mesh into compact meshes of their own. The constructor maps each
 * vertex to the first vertex equal to it, using an open-addressing hash table. cut then numbers
 * the distinct canonical vertices of a range with per-round stamps, so nothing needs clearing
 * between surfaces. The cutter holds references to the mesh, so one cutter serves one unchanged
 * mesh.
 */
#include "Engine/Geometry/SurfaceCutter.h"

#include <stdexcept>

namespace Vrel::Glent::Engine {

SurfaceCutter::SurfaceCutter(const QVector<Vertex> &vertices, const QVector<unsigned> &indices)
    : m_vertices(vertices), m_indices(indices)
{
    const size_t n = size_t(vertices.size());
    m_canonical.resize(n);
    m_stamp.assign(n, 0);
    m_local.resize(n);

    // The table size is a power of two at least twice the vertex count, and at least 16, so the
    // table is at most half full and the mask replaces a modulo. For example n = 100 gives 256.
    size_t capacity = 16;
    while (capacity < n * 2)
        capacity <<= 1;
    const quint32 empty = 0xFFFFFFFFu;
    std::vector<quint32> table(capacity, empty);
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < n; ++i) {
        const Vertex &v = vertices[int(i)];
        size_t slot = qHash(v) & mask;
        for (;;) {
            const quint32 at = table[slot];
            if (at == empty) {
                table[slot] = quint32(i);
                m_canonical[i] = quint32(i);
                break;
            }
            if (vertices[int(at)] == v) {
                m_canonical[i] = at;
                break;
            }
            // Linear probing: a taken slot holding a different vertex sends the search to the next
            // slot, wrapping at the end.
            slot = (slot + 1) & mask;
        }
    }
}

void SurfaceCutter::cut(Surface &surface)
{
    const quint64 end = quint64(surface.start) + surface.count;
    // The sum is taken in 64 bits so that a large start plus count cannot wrap round and pass the
    // check.
    if (end > quint64(m_indices.size()))
        throw std::runtime_error("Surface range out of the model's indices");

    // A stamp counts only when it equals the current round, so starting a new round makes every
    // earlier mark stale without clearing anything.
    if (++m_round == 0) { // wrapped after 2^32 surfaces: start the stamps afresh
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_round = 1;
    }
    // The old outline indexed the mesh being replaced, so it is reset here.
    surface.contourStart = -1;
    surface.contourCount = -1;
    const quint32 nv = quint32(m_vertices.size());
    const unsigned *src = m_indices.constData() + surface.start;
    const quint32 count = surface.count;

    // First pass: check the indices and number the distinct vertices, so both lists are
    // allocated once at their final size.
    quint32 distinct = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (src[i] >= nv)
            throw std::runtime_error("Vertex index out of the model's vertices");
        const quint32 c = m_canonical[src[i]];
        if (m_stamp[c] != m_round) {
            m_stamp[c] = m_round;
            // Local numbers follow first use. For example indices 7, 3, 7, with 7 and 3 distinct,
            // become 0, 1, 0.
            m_local[c] = distinct++;
        }
    }
    surface.vertices.resize(int(distinct));
    surface.indices.resize(int(count));
    Vertex *verts = surface.vertices.data();
    unsigned *out = surface.indices.data();
    for (quint32 i = 0; i < count; ++i) {
        const quint32 c = m_canonical[src[i]];
        const quint32 local = m_local[c];
        verts[local] = m_vertices[int(c)];
        out[i] = local;
    }
    // Vertices in the replaced mesh have changed, so the box is taken again.
    surface.updateBox();
}

} // namespace Vrel::Glent::Engine
