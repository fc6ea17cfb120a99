/*
 * Reads a dynamic light's scene list from field 4. Each scene holds an identifier, a value, a name
 * and a color read as an integer vector.
 */
#include "Logic/Project/Records/DynamicLight.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> DynamicLight::Scene::Scene(const Node &node)
{
    auto fields = node.fields();
    sceneId = fields.next()->getInt();
    value = fields.next()->getInt();
    name = fields.next()->getText(true);
    // The template keyword is required because Node is a dependent type and getObjectAsVector is a
    // member template.
    color = fields.next()->template getObjectAsVector<qint32>();
}

template <class Node> DynamicLight::DynamicLight(const Node &node) : EngineryData(node)
{
    auto list = node.getObjField(4);
    scenes = Fields::records<Scene>(*list, true);
}

GLENT_PROJECT_RECORD(DynamicLight::Scene, Scene)
GLENT_PROJECT_RECORD(DynamicLight, DynamicLight)

} // namespace Vrel::Glent::Logic::Project
