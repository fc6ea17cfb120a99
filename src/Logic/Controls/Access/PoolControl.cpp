/*
 * Colours the pool's surfaces by their names before the base colour update runs.
 */
#include "Logic/Controls/Access/PoolControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"

namespace Vrel::Glent::Logic::Controls::Access {

PoolControl::~PoolControl() = default;

void PoolControl::updateColors()
{
    if (m_control) {
        for (auto it = m_control->surfaces.begin(); it != m_control->surfaces.end(); ++it) {
            // Any surface not named F or Z gets POOL_CONTROL_CLICK, not only C; without a scene
            // record nothing is painted.
            if (it.key() == QLatin1String("F"))
                it->fillColor = POOL_CONTROL_FRAME;
            else if (it.key() == QLatin1String("Z"))
                it->fillColor = POOL_CONTROL_ZONE;
            else
                it->fillColor = POOL_CONTROL_CLICK;
        }
    }
    IEngineeringControl3D::updateColors();
}

} // namespace Vrel::Glent::Logic::Controls::Access
