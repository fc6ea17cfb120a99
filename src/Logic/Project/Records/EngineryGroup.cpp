/*
 * Reads a group record and returns a ClimateGroup when the kind is "Climate". The base constructor
 * reads the identifier, kind, location and member list, and skips field 3, which only ClimateGroup
 * interprets.
 */
#include "Logic/Project/Records/EngineryGroup.h"

#include "Logic/Project/Format/RecordFields.h"
#include "Logic/Project/Records/ClimateGroup.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> EngineryGroup::EngineryGroup(const Node &node)
{
    auto fields = node.fields();
    id = fields.next()->getInt();
    kind = fields.next()->getText();
    locationId = fields.next()->getInt();
    // Without this skip, members would be read from field 3 instead of field 4.
    fields.next(); // field 3: the climate options, read by ClimateGroup
    members = fields.next()->template getObjectAsVector<qint32>();
}

EngineryGroup::~EngineryGroup() = default;

template <class Node> std::shared_ptr<EngineryGroup> EngineryGroup::create(const Node &node)
{
    if (node.getObjField(1)->getText() == QLatin1String("Climate"))
        return std::make_shared<ClimateGroup>(node);
    return std::make_shared<EngineryGroup>(node);
}

GLENT_PROJECT_RECORD(EngineryGroup, EngineryGroup)
template std::shared_ptr<EngineryGroup> EngineryGroup::create(const Loader::Data &);
template std::shared_ptr<EngineryGroup> EngineryGroup::create(const Loader::NodeView &);

} // namespace Vrel::Glent::Logic::Project
