#pragma once

#include "Logic/Project/Records/EngineryData.h"
#include <vector>

namespace Vrel::Glent::Logic::Project {

// "DynamicLight": field 4 (optional list) holds the stored scenes.
class DynamicLight : public EngineryData
{
public:
    struct Scene
    {
        Scene() = default;
        template <class Node> explicit Scene(const Node &node);

        qint32 sceneId = 0;
        qint32 value = 0;
        QString name;
        std::vector<qint32> color; // red, green, blue (0..255), alpha
    };

    DynamicLight() = default;
    template <class Node> explicit DynamicLight(const Node &node);

    std::vector<std::shared_ptr<Scene>> scenes;
};

} // namespace Vrel::Glent::Logic::Project
