#pragma once

#include "Engine/Geometry/SubSurface.h"

namespace Vrel::Glent::Engine {

// Outline lines of a construction batch: border edges (used by one face) and creases (two faces
// meeting at an angle between about 11.5 and 143.1 degrees). Edges are matched by the positions
// of their ends, so vertices that differ only in their normal still join. The line pairs are
// appended after the triangle indices and lineCount is set; nothing changes when there are none.
// Runs in O(t log t) for t triangles.
void buildConstrEdge(SubSurface *sub);

} // namespace Vrel::Glent::Engine
