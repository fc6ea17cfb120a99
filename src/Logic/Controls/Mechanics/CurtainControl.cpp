/*
 * Gives the mechanical control the curtain's colours and one-axis pad screen; pad directions go to
 * MechControl::applyMode unchanged.
 */
#include "Logic/Controls/Mechanics/CurtainControl.h"

#include "Logic/Controls/ControlColors.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

CurtainControl::~CurtainControl() = default;

MechControl::Palette CurtainControl::palette() const
{
    return {CURTAIN_CONTROL_FRAME, CURTAIN_CONTROL_ROLL, CURTAIN_CONTROL_CLICK, CURTAIN_CONTROL_INVISIBLE};
}

QString CurtainControl::barName() const
{
    return QStringLiteral("GlentControls/ShutterCtrl1Dim");
}

} // namespace Vrel::Glent::Logic::Controls::Mechanics
