/*
 * Draws a fire or leakage sensor from its alarm flag alone. Every state change or blink tick goes
 * through updateColors, which turns blinking on or off and sets the control's alpha from the blink
 * value. Surfaces are looked up once in initSurfaces, and Sleep stops the blinking.
 */
#include "Logic/Controls/Security/SensorControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Engineries/Security/SensorObject.h"

namespace Vrel::Glent::Logic::Controls::Security {

SensorControl::SensorControl(Engineries::Security::SensorObject *sensor, Type blinkType, Marker marker,
                             const QColor *fill, const QColor *sign, QObject *parent)
    : IEngineeringControl3D(sensor, parent), BlinkControl(blinkType), m_sensor(sensor), m_marker(marker),
      m_fill(fill), m_sign(sign)
{
}

SensorControl::~SensorControl() = default;

bool SensorControl::Forced()
{
    return m_sensor && m_sensor->getAlarm();
}

void SensorControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    if (!m_control)
        return;
    m_zone = m_control->surface(QStringLiteral("Z"));
    if (m_zone)
        m_zone->lit = false;
    m_control->marker = m_marker;
}

void SensorControl::Sleep()
{
    IEngineeringControl3D::Sleep();
    BlinkOff();
}

void SensorControl::updateColors()
{
    SetBlink(m_sensor && m_sensor->getAlarm());
    if (m_control) {
        // The fill and sign colours are fixed per kind, so visibility rests entirely on alpha
        // following the blink value.
        m_control->alpha = getBlinkValue();
        if (m_zone)
            m_zone->fillColor = *m_fill;
        m_control->setSharedColor(*m_sign);
    }
    IEngineeringControl3D::updateColors();
}

void SensorControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

} // namespace Vrel::Glent::Logic::Controls::Security
