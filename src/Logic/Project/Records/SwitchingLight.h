#pragma once

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "SwitchingLight": field 4 (optional object) is read from format 7 on.
class SwitchingLight : public EngineryData
{
public:
    SwitchingLight() = default;
    template <class Node> explicit SwitchingLight(const Node &node);

    qint32 variant = 0;
};

} // namespace Vrel::Glent::Logic::Project
