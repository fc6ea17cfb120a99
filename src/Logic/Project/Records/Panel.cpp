/*
 * Reads a Panel record's fields after the common enginery ones; the intercom account becomes a Sip
 * record only when present.
 */
#include "Logic/Project/Records/Panel.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> Panel::Sip::Sip(const Node &node)
{
    auto fields = node.fields();
    sipAddress = fields.next()->getText(true);
    sipPassword = fields.next()->getText(true);
}

template <class Node> Panel::Panel(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    auto fields = object->fields();
    panelInfo = fields.next()->getText();
    auto identity = fields.next();
    // The serial number is entry 1 of the identity element.
    serial = identity->getObjField(1)->getText(true);
    auto account = fields.next();
    // optionalRecord may leave sip null, so readers must check it.
    sip = Fields::optionalRecord<Sip>(*account);
}

GLENT_PROJECT_RECORD(Panel::Sip, Sip)
GLENT_PROJECT_RECORD(Panel, Panel)

} // namespace Vrel::Glent::Logic::Project
