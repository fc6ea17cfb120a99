/*
 * Colours the turnstile from its entry state before the base colour update runs.
 */
#include "Logic/Controls/Access/TurnstileControl.h"

#include "Logic/Controls/Access/SurfacePainter.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/Access/TurnstileObject.h"

namespace Vrel::Glent::Logic::Controls::Access {

TurnstileControl::TurnstileControl(Engineries::Access::TurnstileObject *turnstile, QObject *parent)
    : IEngineeringControl3D(turnstile, parent), m_turnstile(turnstile)
{
}

TurnstileControl::~TurnstileControl() = default;

void TurnstileControl::updateColors()
{
    // The turnstile counts as open only if it exists and its entry is open and not blocked; a
    // blocked open entry shows red.
    const bool open = m_turnstile && m_turnstile->entryOpen() && !m_turnstile->entryBlocked();
    // Surfaces named G take the gate colour, and all the others take the body colour.
    paintSurfaces(m_control, open ? TURNSTILE_GREEN : TURNSTILE_RED2, QStringLiteral("G"),
                  open ? TURNSTILE_GATE_GREEN : TURNSTILE_GATE_RED);
    IEngineeringControl3D::updateColors();
}

} // namespace Vrel::Glent::Logic::Controls::Access
