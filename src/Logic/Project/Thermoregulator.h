#pragma once

#include "Logic/Project/ClimateGroup.h"
#include "Logic/Project/EngineryData.h"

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
