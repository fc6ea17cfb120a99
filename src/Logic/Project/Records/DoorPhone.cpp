/*
 * Reads a door phone: the common head, then the required field-4 object holding the information
 * text, a list of DTMF key/value pairs and an optional video record.
 */
#include "Logic/Project/Records/DoorPhone.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

template <class Node> DoorPhone::Dtmf::Dtmf(const Node &node)
{
    auto fields = node.fields();
    key = fields.next()->getText();
    value = fields.next()->getText();
}

template <class Node> DoorPhone::Video::Video(const Node &node)
{
    auto fields = node.fields();
    info = fields.next()->getText();
    cameraId = fields.next()->getInt(true);
}

template <class Node> DoorPhone::DoorPhone(const Node &node) : EngineryData(node)
{
    auto object = node.getObjField(4);
    auto fields = object->fields();
    doorPhoneInfo = fields.next()->getText();
    auto tones = fields.next();
    dtmf = Fields::records<Dtmf>(*tones, true);
    auto videoNode = fields.next();
    // The video element is optional, so video may be an empty pointer and must be checked before
    // use.
    video = Fields::optionalRecord<Video>(*videoNode);
}

GLENT_PROJECT_RECORD(DoorPhone::Dtmf, Dtmf)
GLENT_PROJECT_RECORD(DoorPhone::Video, Video)
GLENT_PROJECT_RECORD(DoorPhone, DoorPhone)

} // namespace Vrel::Glent::Logic::Project
