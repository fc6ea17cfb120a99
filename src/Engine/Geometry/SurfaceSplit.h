#pragma once

#include "Engine/Geometry/Surface.h"

#include <QMap>

namespace Vrel::Glent::Engine {

// Largest number of vertices in one batch: indices 0..65534 fit 16 bits and leave 0xFFFF free.
constexpr int SUB_SURFACE_VERTICES = 0xFFFF;

// Cuts the surface's own mesh into drawable batches of 16-bit indices (sub-surfaces). A surface
// below 65535 vertices becomes one batch with its triangles and its contour; larger ones are cut
// into runs of 65535 vertices, and triangles that straddle two runs go to overflow batches.
void SplitSurface(Surface *surface);
// Drops the surface's batches (their GL buffers are destroyed when a context is current).
void clearSubSurfaces(Surface *surface);
// One batch holding the whole surface, triangles and contour lines.
void fillSubSurface(Surface *surface);
// Adds a vertex to an overflow batch once; returns its index there.
quint16 addThrashVertex(SubSurface *sub, QMap<Vertex, quint16> &added, const Vertex &v);

} // namespace Vrel::Glent::Engine
