#pragma once

#include "Logic/Engineries/ControlFabric.h"
#include "Logic/Engineries/VrexObject.h"

namespace Vrel::Glent::Logic::Project {
class EngineryData;
}

namespace Vrel::Glent::Logic::Engineries {

// A single device: bound to its controller variables and able to place a control in the scene.
class EngineeringObject : public VrexObject, public ControlFabric
{
    Q_OBJECT

public:
    EngineeringObject(qint32 type, quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                      QObject *parent = nullptr);
    // Identifier and name from the project record.
    EngineeringObject(qint32 type, const Project::EngineryData &record, Synchronizer::VrexManager &link,
                      QObject *parent = nullptr);
    ~EngineeringObject() override;
};

} // namespace Vrel::Glent::Logic::Engineries
