#pragma once

#include "Logic/Project/Records/EngineryGroup.h"

#include <QStringList>

namespace Vrel::Glent::Logic::Project {

// A group of kind "Climate": field 3 holds the options object; each of its four elements, when not
// null, says the group has that kind of equipment.
class ClimateGroup : public EngineryGroup
{
public:
    // Set-point range in kelvin; `present` is false when the node was null.
    struct ThermoTarget
    {
        ThermoTarget() = default;
        template <class Node> explicit ThermoTarget(const Node &node);

        bool present = false;
        double minimum = 0.0;
        double maximum = 0.0;
        double step = 0.0;
    };

    // Option names in controller order; `present` is false when the node was null.
    struct ThermoConsts
    {
        ThermoConsts() = default;
        template <class Node> explicit ThermoConsts(const Node &node);

        bool present = false;
        QStringList names;
    };

    // The thermostat object of a thermoregulator (and of a climate group): target and option lists.
    struct Thermostat
    {
        Thermostat() = default;
        template <class Node> explicit Thermostat(const Node &node);

        ThermoTarget target;
        ThermoConsts presets;
        ThermoConsts modes;
        ThermoConsts fanSpeeds;
        ThermoConsts louvers;
    };

    ClimateGroup() = default;
    template <class Node> explicit ClimateGroup(const Node &node);

    bool hasTemperature = false;
    bool hasThermoregulator = false;
    bool hasFan = false;
    bool hasHeatedFloor = false;
    Thermostat thermostat; // meaningful when hasThermoregulator
};

} // namespace Vrel::Glent::Logic::Project
