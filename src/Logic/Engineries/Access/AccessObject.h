#pragma once

#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Engineries/SideBarFabric.h"

namespace Vrel::Glent::Logic::Engineries::Access {

// The access group as a device: no state, no control in the scheme; its side bar only shows while
// its location is shown.
class AccessObject : public EngineeringObject, public SideBarFabric
{
    Q_OBJECT

public:
    AccessObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                 QObject *parent = nullptr);
    ~AccessObject() override;

    bool isValid() const override { return true; }
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
    // A new binding to the access side bar.
    QSharedPointer<Bars::IBar> getBar() override;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
