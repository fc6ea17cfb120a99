#pragma once

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "Scenario": field 7 (optional object) is the status-bar entry: caption and icon number.
class Scenario : public EngineryData
{
public:
    Scenario() = default;
    template <class Node> explicit Scenario(const Node &node);

    bool hasStatusBar = false;
    QString statusCaption;
    qint32 statusIcon = 0;
};

} // namespace Vrel::Glent::Logic::Project
