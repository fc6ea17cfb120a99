/*
 * Registers the control with the blink manager when blinking starts and unregisters it when it
 * stops.
 */
#include "Logic/Controls/BlinkControl.h"

#include "Logic/Controls/BlinkManager.h"

namespace Vrel::Glent::Logic::Controls {

BlinkControl::BlinkControl(Type type) : m_type(type) {}

BlinkControl::~BlinkControl()
{
    // Checked first, so destroying a control never creates a manager.
    if (BlinkManager::exists())
        BlinkManager::get()->removeBlinkControl(this);
}

void BlinkControl::BlinkOn()
{
    // A second BlinkOn() returns here, so the control is listed only once.
    if (m_blinking)
        return;
    m_blinking = true;
    BlinkManager::get()->addBlinkControl(this);
}

void BlinkControl::BlinkOff()
{
    m_blinking = false;
    BlinkManager::get()->removeBlinkControl(this);
}

void BlinkControl::SetBlink(bool on)
{
    if (on)
        BlinkOn();
    else
        BlinkOff();
}

} // namespace Vrel::Glent::Logic::Controls
