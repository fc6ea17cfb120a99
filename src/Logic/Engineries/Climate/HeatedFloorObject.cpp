/*
 * A heated floor built as an on/off DigitalGenericObject of kind HeatedFloor; every getControl
 * call creates a new HeatedFloorControl bound to this object, and the passed record is unused.
 */
#include "Logic/Engineries/Climate/HeatedFloorObject.h"

#include "Logic/Controls/Climate/HeatedFloorControl.h"

namespace Vrel::Glent::Logic::Engineries::Climate {

HeatedFloorObject::HeatedFloorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                                     QObject *parent)
    : DigitalGenericObject(HeatedFloor, record, link, parent)
{
}

HeatedFloorObject::~HeatedFloorObject() = default;

QSharedPointer<Controls::IEngineeringControl3D> HeatedFloorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Climate::HeatedFloorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
