/*
 * Fits the mechanical control to a blind: its own colours and two-axis pad screen, plus slat
 * rotation on top of the shared stop, open and close directions.
 */
#include "Logic/Controls/Mechanics/BlindControl.h"

#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/Mechanics/BlindObject.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

BlindControl::~BlindControl() = default;

MechControl::Palette BlindControl::palette() const
{
    return {BLIND_CONTROL_FRAME, BLIND_CONTROL_ROLL, BLIND_CONTROL_CLICK, BLIND_CONTROL_INVISIBLE};
}

QString BlindControl::barName() const
{
    return QStringLiteral("GlentControls/ShutterCtrl2Dim");
}

bool BlindControl::applyMode(int mode)
{
    auto *blind = qobject_cast<Engineries::Mechanics::BlindObject *>(mechObject());
    // An object that is not a blind reports false, which newMode logs as an unknown direction.
    if (!blind)
        return false;
    if (mode == RotateMinus)
        blind->rotateMinus();
    else if (mode == RotatePlus)
        blind->rotatePlus();
    else
        return MechControl::applyMode(mode);
    return true;
}

} // namespace Vrel::Glent::Logic::Controls::Mechanics
