#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Logic::Controls::Climate {

// A climate device that draws nothing on the scheme (thermoregulators, fans, heated floors): the
// climate side bar shows and switches them. It neither paints nor fades with its group.
class InertClimateControl : public IEngineeringControl3D
{
    Q_OBJECT

public:
    using IEngineeringControl3D::IEngineeringControl3D;
    ~InertClimateControl() override;

public slots:
    void updateColors() override {}
    void progressState(int, int, float) override {}
};

} // namespace Vrel::Glent::Logic::Controls::Climate
