/*
 * Builds a group object from its record, keeping the member objects and the record's location; the
 * identifier comes from the record, and the name is fixed.
 */
#include "Logic/Engineries/GroupObject.h"

#include "Logic/Project/Records/EngineryGroup.h"

namespace Vrel::Glent::Logic::Engineries {

GroupObject::GroupObject(qint32 type, const Project::EngineryGroup &record, const Members &members,
                         Synchronizer::VrexManager &link, QObject *parent)
    : VrexObject(type, quint32(record.id), QStringLiteral("Auto group"), link, parent), m_members(members),
      m_locationId(record.locationId)
{
}

GroupObject::~GroupObject() = default;

} // namespace Vrel::Glent::Logic::Engineries
