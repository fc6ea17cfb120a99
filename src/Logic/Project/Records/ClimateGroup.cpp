/*
 * Reads a climate group's options object and any thermostat inside it. ClimateGroup reads field 3
 * after the common group head and tests each of its four elements for null. Only a non-null second
 * element is parsed as a Thermostat, which reads one target range and then four option lists in
 * fixed order.
 */
#include "Logic/Project/Records/ClimateGroup.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> ClimateGroup::ThermoTarget::ThermoTarget(const Node &node)
{
    // A null node leaves present false and the range at zero, so callers must check present before
    // using the values.
    if (node.isNull())
        return;
    present = true;
    auto fields = node.fields();
    minimum = fields.next()->getReal();
    maximum = fields.next()->getReal();
    step = fields.next()->getReal();
}

template <class Node> ClimateGroup::ThermoConsts::ThermoConsts(const Node &node)
{
    if (node.isNull())
        return;
    present = true;
    names = Fields::texts(node);
}

template <class Node> ClimateGroup::Thermostat::Thermostat(const Node &node)
{
    auto fields = node.fields();
    target = ThermoTarget(*fields.next());
    presets = ThermoConsts(*fields.next());
    modes = ThermoConsts(*fields.next());
    fanSpeeds = ThermoConsts(*fields.next());
    louvers = ThermoConsts(*fields.next());
}

template <class Node> ClimateGroup::ClimateGroup(const Node &node) : EngineryGroup(node)
{
    // A null options object returns early, which leaves all four has-flags false.
    auto options = node.getObjField(3);
    if (options->isNull())
        return;
    auto fields = options->fields();
    auto temperature = fields.next();
    hasTemperature = !temperature->isNull();
    auto regulator = fields.next();
    hasThermoregulator = !regulator->isNull();
    if (hasThermoregulator)
        thermostat = Thermostat(*regulator);
    hasFan = !fields.next()->isNull();
    hasHeatedFloor = !fields.next()->isNull();
}

GLENT_PROJECT_RECORD(ClimateGroup::ThermoTarget, ThermoTarget)
GLENT_PROJECT_RECORD(ClimateGroup::ThermoConsts, ThermoConsts)
GLENT_PROJECT_RECORD(ClimateGroup::Thermostat, Thermostat)
GLENT_PROJECT_RECORD(ClimateGroup, ClimateGroup)

} // namespace Vrel::Glent::Logic::Project
