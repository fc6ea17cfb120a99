/*
 * Supplies the shutter's skin colours, pad file name and starting pad state to the shared covering
 * control. The drawing, the gestures and the motor commands all come from MechControl.
 */
#include "Logic/Controls/Mechanics/ShutterControl.h"

#include "Logic/Controls/ControlColors.h"

namespace Vrel::Glent::Logic::Controls::Mechanics {

ShutterControl::~ShutterControl() = default;

MechControl::Palette ShutterControl::palette() const
{
    return {SHUTTER_CONTROL_FRAME, SHUTTER_CONTROL_ROLL, SHUTTER_CONTROL_CLICK, SHUTTER_CONTROL_INVISIBLE};
}

QString ShutterControl::barName() const
{
    return QStringLiteral("GlentControls/ShutterCtrl1Dim");
}

void ShutterControl::prepareBar(QQuickItem *bar)
{
    bar->setProperty("mode", 0);
}

} // namespace Vrel::Glent::Logic::Controls::Mechanics
