/*
 * Reads a switching light's variant, which exists only from format 7 on.
 */
#include "Logic/Project/Records/SwitchingLight.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> SwitchingLight::SwitchingLight(const Node &node) : EngineryData(node)
{
    // Older formats keep variant at 0.
    if (node.formatNumber() < 7)
        return;
    auto object = node.getObjField(4);
    // A null object also leaves variant at 0.
    if (!object->isNull())
        variant = object->fields().next()->getInt();
}

GLENT_PROJECT_RECORD(SwitchingLight, SwitchingLight)

} // namespace Vrel::Glent::Logic::Project
