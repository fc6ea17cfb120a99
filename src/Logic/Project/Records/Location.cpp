/*
 * Reads a location record and the records nested in it. It reads the arrangements (eye and target,
 * placed models, and from format 5 a title and widgets), the location's models with their
 * transitions and controls, the path, and the engineering identifiers. Each constructor walks its
 * node's fields in order, so every value depends on its position. Nested lists go through
 * Fields::records, and a control may carry its own arrangement.
 */
#include "Logic/Project/Records/Location.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> Location::Widget::Widget(const Node &node)
{
    auto fields = node.fields();
    widgetType = fields.next()->getText();
    group = fields.next()->getText();
    objectId = fields.next()->getInt();
    caption = fields.next()->getText();
    anchor = fields.next()->getText();
    x = fields.next()->getInt();
    y = fields.next()->getInt();
    width = fields.next()->getInt();
    height = fields.next()->getInt();
}

template <class Node> Location::Arrangement::Model::Model(const Node &node)
{
    auto fields = node.fields();
    modelId = fields.next()->getInt();
    visible = fields.next()->getBool();
    // vec3 takes the shared cursor itself, so it continues from the element after visible.
    offset = Fields::vec3(fields);
}

template <class Node> Location::Arrangement::Arrangement(const Node &node)
{
    auto fields = node.fields();
    eye = Fields::vec3(fields);
    target = Fields::vec3(fields);
    auto modelList = fields.next();
    models = Fields::records<Model>(*modelList);
    // The element count must exceed seven and the format must be 5 or later; otherwise title and
    // widgets stay empty.
    if (fields.count() > 7 && node.formatNumber() >= 5) {
        title = fields.next()->getText();
        auto widgetList = fields.next();
        widgets = Fields::records<Widget>(*widgetList);
    }
}

template <class Node> Location::Model::Transition::Transition(const Node &node)
{
    auto fields = node.fields();
    target = fields.next()->getInt();
    lateral = fields.next()->getBool();
}

template <class Node> Location::Model::Contol::Contol(const Node &node)
{
    auto fields = node.fields();
    objectId = fields.next()->getInt();
    flag = fields.next()->getBool();
    auto viewNode = fields.next();
    // A control's view is an optional Arrangement, so arrangements can nest inside a location's
    // models.
    view = Fields::optionalRecord<Arrangement>(*viewNode);
}

template <class Node> Location::Model::Model(const Node &node)
{
    auto fields = node.fields();
    modelId = fields.next()->getInt();
    auto transitionList = fields.next();
    transitions = Fields::records<Transition>(*transitionList, true);
    auto controlList = fields.next();
    controls = Fields::records<Contol>(*controlList, true);
}

template <class Node> Location::Location(const Node &node)
{
    auto fields = node.fields();
    id = fields.next()->getInt();
    code = fields.next()->getText(true);
    name = fields.next()->getText();
    auto arrangementList = fields.next();
    arrangements = Fields::records<Arrangement>(*arrangementList);
    path = fields.next()->template getObjectAsVector<qint32>();
    auto modelList = fields.next();
    models = Fields::records<Model>(*modelList);
    engineries = fields.next()->template getObjectAsVector<qint32>(true);
}

GLENT_PROJECT_RECORD(Location::Widget, Widget)
GLENT_PROJECT_RECORD(Location::Arrangement::Model, Model)
GLENT_PROJECT_RECORD(Location::Arrangement, Arrangement)
GLENT_PROJECT_RECORD(Location::Model::Transition, Transition)
GLENT_PROJECT_RECORD(Location::Model::Contol, Contol)
GLENT_PROJECT_RECORD(Location::Model, Model)
GLENT_PROJECT_RECORD(Location, Location)

} // namespace Vrel::Glent::Logic::Project
