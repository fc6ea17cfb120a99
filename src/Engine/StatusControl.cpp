/*
 * Holds two flags, active and highlight. Each setter emits its change signal only when the value
 * really changes, so repeated calls do not re-trigger bindings.
 */
#include "Engine/StatusControl.h"

namespace Vrel {
namespace Glent {
namespace Engine {

StatusControl::StatusControl(QObject *parent) : QObject(parent) {}

void StatusControl::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    emit activeChanged();
}

void StatusControl::setHighlight(bool on)
{
    if (m_highlight == on)
        return;
    m_highlight = on;
    emit highlightChanged();
}

} // namespace Engine
} // namespace Glent
} // namespace Vrel
