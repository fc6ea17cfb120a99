/*
 * Gives the roller shutter the curtain's behaviour through the protected constructor, which skips
 * the initial opened flag, and its own 3D control.
 */
#include "Logic/Engineries/Mechanics/ShutterObject.h"

#include "Logic/Controls/Mechanics/ShutterControl.h"

namespace Vrel::Glent::Logic::Engineries::Mechanics {

ShutterObject::ShutterObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                             QObject *parent)
    : CurtainObject(Shutter, record, link, parent)
{
}

ShutterObject::~ShutterObject() = default;

// Each call creates a new control bound to this shutter.
QSharedPointer<Controls::IEngineeringControl3D> ShutterObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Mechanics::ShutterControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
