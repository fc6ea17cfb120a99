/*
 * A single colour pass over a scene record's surfaces, shared by the access controls.
 */
#include "Logic/Controls/Access/SurfacePainter.h"

#include "Engine/Scene/Control.h"

namespace Vrel::Glent::Logic::Controls::Access {

void paintSurfaces(Engine::Control *control, const QColor &color, const QString &special,
                   const QColor &specialColor)
{
    if (!control)
        return;
    // An empty special name matches no surface, so every surface then gets color.
    for (auto it = control->surfaces.begin(); it != control->surfaces.end(); ++it)
        it->fillColor = !special.isEmpty() && it.key() == special ? specialColor : color;
}

} // namespace Vrel::Glent::Logic::Controls::Access
