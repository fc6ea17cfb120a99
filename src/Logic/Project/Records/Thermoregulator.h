#pragma once

#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "Thermoregulator": field 4 (required object): the target range and the four option lists.
class Thermoregulator : public EngineryData
{
public:
    Thermoregulator() = default;
    template <class Node> explicit Thermoregulator(const Node &node);

    ClimateGroup::Thermostat thermostat;
};

} // namespace Vrel::Glent::Logic::Project
