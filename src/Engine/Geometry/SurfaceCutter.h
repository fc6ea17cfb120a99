#pragma once

#include "Engine/Geometry/Surface.h"

#include <vector>

namespace Vrel::Glent::Engine {

// Cuts pieces out of one model's mesh. Equal vertices (all six floats) are found once per model
// with a hash table, so cutting out a piece costs time linear in its index count.
class SurfaceCutter
{
public:
    SurfaceCutter(const QVector<Vertex> &vertices, const QVector<unsigned> &indices);

    // Replaces the surface's own mesh with the range [start, start + count) of the model's
    // indices: each distinct vertex once, in first-use order. Throws std::runtime_error when the
    // range or an index lies outside the model.
    void cut(Surface &surface);

private:
    const QVector<Vertex> &m_vertices;
    const QVector<unsigned> &m_indices;
    std::vector<quint32> m_canonical; // first vertex equal to each vertex
    std::vector<quint32> m_stamp;     // surface number that last used the canonical vertex
    std::vector<quint32> m_local;     // its index in that surface
    quint32 m_round = 0;
};

} // namespace Vrel::Glent::Engine
