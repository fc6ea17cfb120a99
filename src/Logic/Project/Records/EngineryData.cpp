/*
 * Reads the common head of every engineering record and picks the concrete record class for a
 * node. create() reads the type text from field 1 and constructs the matching subclass. Each
 * subclass constructor first runs this constructor for fields 0 to 3, then reads its own fields.
 * Texts that match no class yield a plain EngineryData, so unrecognised equipment still keeps its
 * identifier, type and names.
 */
#include "Logic/Project/Records/EngineryData.h"

#include "Logic/Project/Format/RecordFields.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Logic/Project/Records/Thermoregulator.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> EngineryData::EngineryData(const Node &node)
{
    auto fields = node.fields();
    id = fields.next()->getInt();
    type = fields.next()->getText();
    designation = fields.next()->getText(true);
    name = fields.next()->getText(true);
}

EngineryData::~EngineryData() = default;

template <class Node> std::shared_ptr<EngineryData> EngineryData::create(const Node &node)
{
    const QString type = node.getObjField(1)->getText();
    if (type == QLatin1String("Panel"))
        return std::make_shared<Panel>(node);
    if (type == QLatin1String("Camera"))
        return std::make_shared<Camera>(node);
    if (type == QLatin1String("DoorPhone"))
        return std::make_shared<DoorPhone>(node);
    if (type == QLatin1String("SwitchingLight"))
        return std::make_shared<SwitchingLight>(node);
    if (type == QLatin1String("DimmingLight"))
        return std::make_shared<DimmingLight>(node);
    if (type == QLatin1String("DynamicLight"))
        return std::make_shared<DynamicLight>(node);
    // Motor is chosen by a predicate in Motor rather than by a single text comparison, and it is
    // tested before Thermoregulator and Scenario.
    if (Motor::isMotorType(type))
        return std::make_shared<Motor>(node);
    if (type == QLatin1String("Thermoregulator"))
        return std::make_shared<Thermoregulator>(node);
    if (type == QLatin1String("Scenario"))
        return std::make_shared<Scenario>(node);
    return std::make_shared<EngineryData>(node);
}

GLENT_PROJECT_RECORD(EngineryData, EngineryData)
template std::shared_ptr<EngineryData> EngineryData::create(const Loader::Data &);
template std::shared_ptr<EngineryData> EngineryData::create(const Loader::NodeView &);

} // namespace Vrel::Glent::Logic::Project
