#pragma once

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "Curtain", "Blind" and "Shutter": field 4 (required object), element 0 the optional close mode.
class Motor : public EngineryData
{
public:
    Motor() = default;
    template <class Node> explicit Motor(const Node &node);

    static bool isMotorType(const QString &type);

    QString closeMode;
};

} // namespace Vrel::Glent::Logic::Project
