/*
 * Passes a device's type, identifier, name and controller link on to VrexObject, either given
 * directly or taken from a project record.
 */
#include "Logic/Engineries/EngineeringObject.h"

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Engineries {

EngineeringObject::EngineeringObject(qint32 type, quint32 devId, const QString &name,
                                     Synchronizer::VrexManager &link, QObject *parent)
    : VrexObject(type, devId, name, link, parent)
{
}

// The record's id is converted to quint32, so a negative id wraps; for example, -1 becomes
// 0xFFFFFFFF.
EngineeringObject::EngineeringObject(qint32 type, const Project::EngineryData &record,
                                     Synchronizer::VrexManager &link, QObject *parent)
    : VrexObject(type, quint32(record.id), record.name, link, parent)
{
}

EngineeringObject::~EngineeringObject() = default;

} // namespace Vrel::Glent::Logic::Engineries
