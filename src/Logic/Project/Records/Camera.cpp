/*
 * Builds a Camera from a node: after the common head, it reads the required field-4 object, taking
 * the stream address first and then the codec text.
 */
#include "Logic/Project/Records/Camera.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> Camera::Camera(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    auto fields = object->fields();
    streamUrl = fields.next()->getText();
    codec = fields.next()->getText();
}

GLENT_PROJECT_RECORD(Camera, Camera)

} // namespace Vrel::Glent::Logic::Project
