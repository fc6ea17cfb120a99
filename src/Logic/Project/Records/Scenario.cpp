/*
 * Reads a Scenario's optional status-bar entry after the common enginery fields.
 */
#include "Logic/Project/Records/Scenario.h"

#include "Logic/Project/Format/RecordFields.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Project {

template <class Node> Scenario::Scenario(const Node &node) : EngineryData(node)
{
    auto status = node.getObjField(7);
    // A null object leaves hasStatusBar false, the caption empty and the icon 0.
    if (status->isNull()) {
        qDebug() << "Scenario without Status Bar struct";
        return;
    }
    auto fields = status->fields();
    statusCaption = fields.next()->getText(true);
    statusIcon = fields.next()->getInt();
    // Set only after both fields have been read.
    hasStatusBar = true;
}

GLENT_PROJECT_RECORD(Scenario, Scenario)

} // namespace Vrel::Glent::Logic::Project
