/*
 * Only stores the given picture and label; the button keeps no state and reacts to nothing.
 */
#include "Logic/Controls/Status/TestStatusControl.h"

namespace Vrel::Glent::Logic::Controls {

TestStatusControl::TestStatusControl(const QString &logo, const QString &label, QObject *parent)
    : Engine::StatusControl(parent)
{
    setLogo(logo);
    setLabel(label);
}

} // namespace Vrel::Glent::Logic::Controls
