#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Logic::Controls::Access {

// A pool in the scheme: its frame ("F") and water zone ("Z") in the pool colours, the click area
// ("C") invisible.
class PoolControl : public IEngineeringControl3D
{
    Q_OBJECT

public:
    using IEngineeringControl3D::IEngineeringControl3D;
    ~PoolControl() override;

public slots:
    void updateColors() override;
};

} // namespace Vrel::Glent::Logic::Controls::Access
