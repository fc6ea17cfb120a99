#include "Logic/Engineries/Intercom/CameraObject.h"

#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Project/Records/Camera.h"

namespace Vrel::Glent::Logic::Engineries {

CameraObject::CameraObject(const Project::Camera &record, Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(Camera, record, link, parent), m_path(record.streamUrl), m_codec(record.codec)
{
}

QSharedPointer<Controls::IEngineeringControl3D> CameraObject::getControl(ControlRecord)
{
    return {};
}

} // namespace Vrel::Glent::Logic::Engineries
