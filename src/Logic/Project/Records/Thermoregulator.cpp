/*
 * Reads a Thermoregulator's thermostat settings from field 4 after the common enginery fields.
 */
#include "Logic/Project/Records/Thermoregulator.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> Thermoregulator::Thermoregulator(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    // The object is parsed with ClimateGroup's thermostat reader.
    thermostat = ClimateGroup::Thermostat(*object);
}

GLENT_PROJECT_RECORD(Thermoregulator, Thermoregulator)

} // namespace Vrel::Glent::Logic::Project
