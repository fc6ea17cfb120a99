#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Logic::Engineries::Access {
class DoorObject;
}

namespace Vrel::Glent::Logic::Controls::Access {

// A door in the scheme: green while closed, orange while open.
class DoorControl : public IEngineeringControl3D
{
    Q_OBJECT

public:
    explicit DoorControl(Engineries::Access::DoorObject *door, QObject *parent = nullptr);
    ~DoorControl() override;

public slots:
    void updateColors() override;

private:
    Engineries::Access::DoorObject *m_door;
};

} // namespace Vrel::Glent::Logic::Controls::Access
