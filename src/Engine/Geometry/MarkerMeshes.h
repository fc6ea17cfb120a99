#pragma once

#include "Engine/Geometry/Surface.h"

namespace Vrel::Glent::Engine {

// The three built-in marker signs drawn at the label point of alarm sensors: flat upright signs
// in the X-Z plane, 3 units thick, standing from 12 to 110 units above the point.
enum MarkerKind { MARKER_INTRUSION = 0, MARKER_FIRE = 1, MARKER_LEAKAGE = 2, MARKER_COUNT = 3 };

// The marker's surface (built once on first use; the renderer uploads and releases it on the
// render thread). Null for an index outside 0..2.
Surface *markerSurface(int kind);

} // namespace Vrel::Glent::Engine
