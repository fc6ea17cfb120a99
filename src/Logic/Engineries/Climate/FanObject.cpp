/*
 * A fan built as an on/off DigitalGenericObject of kind Fan; every getControl call creates a new
 * FanControl bound to this object, whatever the record.
 */
#include "Logic/Engineries/Climate/FanObject.h"

#include "Logic/Controls/Climate/FanControl.h"

namespace Vrel::Glent::Logic::Engineries::Climate {

FanObject::FanObject(const Project::EngineryData &record, Synchronizer::VrexManager &link, QObject *parent)
    : DigitalGenericObject(Fan, record, link, parent)
{
}

FanObject::~FanObject() = default;

QSharedPointer<Controls::IEngineeringControl3D> FanObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Climate::FanControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
