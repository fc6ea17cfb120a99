#pragma once

#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Engineries/SideBarFabric.h"

#include <QVector>

namespace Vrel::Glent::Logic::Project {
class EngineryGroup;
}

namespace Vrel::Glent::Logic::Engineries {

// An equipment group built from a group record: its identifier is the record's, its name always
// "Auto group". In loopback mode a group works from its member objects; otherwise it mirrors the
// controller's group variables.
class GroupObject : public VrexObject, public SideBarFabric
{
    Q_OBJECT

public:
    using Members = QVector<QSharedPointer<EngineeringObject>>;

    GroupObject(qint32 type, const Project::EngineryGroup &record, const Members &members,
                Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~GroupObject() override;

    const Members &members() const { return m_members; }
    qint32 locationId() const { return m_locationId; }

protected:
    Members m_members;

private:
    qint32 m_locationId;
};

} // namespace Vrel::Glent::Logic::Engineries
