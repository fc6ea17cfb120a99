/*
 * Reads field 4 of a dimming light. A null object keeps the defaults: 101 positions and extras of
 * 0, 0 and 100.
 */
#include "Logic/Project/Records/DimmingLight.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> DimmingLight::DimmingLight(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    if (object->isNull())
        return;
    auto fields = object->fields();
    positionCount = fields.next()->getInt();
    // Older formats stop after the position count, so the extras keep their defaults.
    if (node.formatNumber() >= 7) {
        for (auto &extra : extras)
            extra = fields.next()->getInt();
    }
}

GLENT_PROJECT_RECORD(DimmingLight, DimmingLight)

} // namespace Vrel::Glent::Logic::Project
