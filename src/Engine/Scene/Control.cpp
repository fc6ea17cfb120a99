/*
 * Looks up a control record's named surfaces without inserting, and records its label point.
 */
#include "Engine/Scene/Control.h"

namespace Vrel::Glent::Engine {

Surface *Control::surface(const QString &name)
{
    auto it = surfaces.find(name);
    return it == surfaces.end() ? nullptr : &it.value();
}

const Surface *Control::surface(const QString &name) const
{
    auto it = surfaces.constFind(name);
    return it == surfaces.constEnd() ? nullptr : &it.value();
}

void Control::setLabel(const QVector3D &pos)
{
    labelPos = pos;
    // Any position, the origin included, marks the label as present.
    hasLabel = true;
}

} // namespace Vrel::Glent::Engine
