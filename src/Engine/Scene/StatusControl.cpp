/*
 * Setters for the two notifying properties of a status button; each emits its change signal only
 * when the value actually differs.
 */
#include "Engine/Scene/StatusControl.h"

namespace Vrel::Glent::Engine {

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

} // namespace Vrel::Glent::Engine
