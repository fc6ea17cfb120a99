#include "Logic/Engineries/Intercom/CameraObject.h"

#include "Engine/Scene/Arrangement.h"
#include "Logic/Controls/Intercom/CameraControl.h"
#include "Logic/Project/Records/Camera.h"

namespace Vrel::Glent::Logic::Engineries {

CameraObject::CameraObject(const Project::Camera &record, Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(Camera, record, link, parent), m_path(record.streamUrl), m_codec(record.codec)
{
}

QSharedPointer<Controls::IEngineeringControl3D> CameraObject::getControl(ControlRecord record)
{
    // A placement with a view of its own is flown to when the camera is tapped.
    if (record && record->view)
        return QSharedPointer<Controls::Intercom::CameraControl>::create(
            this, Engine::Arrangement::fromRecord(*record->view));
    return QSharedPointer<Controls::Intercom::CameraControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
