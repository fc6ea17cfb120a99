/*
 * Fills an Arrangement. It builds the camera pose from eye and target coordinates, stores model
 * placements by identifier with visibility kept as alpha, and looks up per-model label flags,
 * which default to hidden.
 */
#include "Engine/Scene/Arrangement.h"

namespace Vrel::Glent::Engine {

void Arrangement::setAspect(float ex, float ey, float ez, float tx, float ty, float tz)
{
    aspect = Aspect(QVector3D(ex, ey, ez), QVector3D(tx, ty, tz));
}

void Arrangement::addModelInfo(int id, float x, float y, float z, bool visible)
{
    ModelInfo info;
    info.x = x;
    info.y = y;
    info.z = z;
    // Visibility becomes an alpha of 1 or 0. A repeated id replaces the earlier entry.
    info.alpha = visible ? 1.0f : 0.0f;
    models.insert(id, info);
}

bool Arrangement::labelVisible(int model, int label) const
{
    auto m = models.constFind(model);
    if (m == models.constEnd())
        return false;
    // An unknown model and an unknown label both read as not visible.
    return m->labels.value(label, false);
}

} // namespace Vrel::Glent::Engine
