#pragma once

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "Camera": field 4 (required object), the stream address and the codec name for the player.
class Camera : public EngineryData
{
public:
    Camera() = default;
    template <class Node> explicit Camera(const Node &node);

    QString streamUrl;
    QString codec;
};

} // namespace Vrel::Glent::Logic::Project
