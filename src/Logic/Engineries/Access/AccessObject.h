#pragma once

#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries::Access {

// The access group as a device: no state, no control in the scheme.
class AccessObject : public EngineeringObject
{
    Q_OBJECT

public:
    AccessObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                 QObject *parent = nullptr);
    ~AccessObject() override;

    bool isValid() const override { return true; }
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
