#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// A record of the "Subgineries" section: a group of engineering objects shown together.
class EngineryGroup
{
public:
    EngineryGroup() = default;
    template <class Node> explicit EngineryGroup(const Node &node);
    virtual ~EngineryGroup();

    // A ClimateGroup when the kind (field 1) is "Climate", else an EngineryGroup.
    template <class Node> static std::shared_ptr<EngineryGroup> create(const Node &node);

    qint32 id = 0;
    QString kind;
    qint32 locationId = 0;
    std::vector<qint32> members;
};

} // namespace Vrel::Glent::Logic::Project
