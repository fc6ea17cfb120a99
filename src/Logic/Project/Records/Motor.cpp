/*
 * Reads the motor-specific part of a Curtain, Blind or Shutter record after the common enginery
 * fields.
 */
#include "Logic/Project/Records/Motor.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

bool Motor::isMotorType(const QString &type)
{
    // The type must match one of the three names exactly, case included.
    return type == QLatin1String("Curtain") || type == QLatin1String("Blind") ||
           type == QLatin1String("Shutter");
}

template <class Node> Motor::Motor(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    closeMode = object->fields().next()->getText(true);
}

GLENT_PROJECT_RECORD(Motor, Motor)

} // namespace Vrel::Glent::Logic::Project
