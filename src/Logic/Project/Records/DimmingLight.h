#pragma once

#include "Logic/Project/Records/EngineryData.h"
#include <array>

namespace Vrel::Glent::Logic::Project {

// "DimmingLight": field 4 (optional object), element 0 the number of brightness positions; from
// format 7 on also elements 1 to 3, whose meaning belongs to the lighting objects.
class DimmingLight : public EngineryData
{
public:
    static constexpr qint32 DefaultPositionCount = 101;

    DimmingLight() = default;
    template <class Node> explicit DimmingLight(const Node &node);

    qint32 positionCount = DefaultPositionCount;
    std::array<qint32, 3> extras{{0, 0, 100}};
};

} // namespace Vrel::Glent::Logic::Project
