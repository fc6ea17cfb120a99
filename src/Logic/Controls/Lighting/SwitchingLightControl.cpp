/*
 * Sets a switched light's colours and handles its taps. updateColors fills shape "S" with onColor
 * or offColor according to the light's state and outlines it in zoneColor. A colour-set flag
 * shared by every instance can swap those three colours per device identifier. Surface "C" is a
 * transparent extra part, and a tap switches the light only while it reports valid.
 */
#include "Logic/Controls/Lighting/SwitchingLightControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Lighting/ExoticColors.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"

namespace Vrel::Glent::Logic::Controls {

namespace {
bool g_exoticColors = false; // global: one building is shown at a time, its colour set with it
constexpr int ClickPart = 1;
} // namespace

SwitchingLightControl::SwitchingLightControl(Engineries::SwitchingLightObject *light, QObject *parent)
    : ShapeLightControl(light, parent), m_light(light)
{
}

SwitchingLightControl::~SwitchingLightControl() = default;

void SwitchingLightControl::setExoticColors(bool on)
{
    g_exoticColors = on;
}

bool SwitchingLightControl::exoticColors()
{
    return g_exoticColors;
}

// The colours are read when they are used, so a skin applied after the control was made (the
// coordinator makes the controls before it applies the skin) reaches it.
QColor SwitchingLightControl::onColor() const
{
    if (g_exoticColors) {
        // With the set on, an Inverted device shows the normal off colour while on and blue while
        // off, with a blue outline from zoneColor.
        switch (ExoticColors::setOf(GetID())) {
        case ExoticColors::Set::Green:
            return ExoticColors::green();
        case ExoticColors::Set::Inverted:
            return SWITCHING_LIGHT_STATE_OFF;
        case ExoticColors::Set::None:
            break;
        }
    }
    return SWITCHING_LIGHT_STATE_ON;
}

QColor SwitchingLightControl::offColor() const
{
    if (g_exoticColors && ExoticColors::setOf(GetID()) == ExoticColors::Set::Inverted)
        return ExoticColors::blue();
    return SWITCHING_LIGHT_STATE_OFF;
}

QColor SwitchingLightControl::zoneColor() const
{
    if (g_exoticColors) {
        switch (ExoticColors::setOf(GetID())) {
        case ExoticColors::Set::Green:
            return ExoticColors::green();
        case ExoticColors::Set::Inverted:
            return ExoticColors::blue();
        case ExoticColors::Set::None:
            break;
        }
    }
    return SWITCHING_LIGHT_ZONE;
}

void SwitchingLightControl::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

void SwitchingLightControl::clicked()
{
    // Cycles 0, 1, 2 and back to 0, emitting on every call, including the wrap.
    m_style = (m_style + 1) % 3;
    emit styleChanged();
}

void SwitchingLightControl::initSurfaces(bool active)
{
    ShapeLightControl::initSurfaces(active);
    if (!m_control)
        return;
    m_click = m_control->surface(QStringLiteral("C"));
    // Fully transparent, so the surface is enabled as a part without being seen.
    if (m_click)
        m_click->fillColor = QColor(0, 0, 0, 0);
}

void SwitchingLightControl::Awake()
{
    ShapeLightControl::Awake();
    if (m_click)
        m_click->enable(active(), ClickPart);
}

void SwitchingLightControl::OnClick(int)
{
    if (m_light && m_light->isValid())
        m_light->switchState();
}

void SwitchingLightControl::updateColors()
{
    // Without a light the shape keeps its last colours, but the base update still runs.
    if (m_light)
        paintShape(m_light->isValid(), m_light->isInitial(), m_light->isOn() ? onColor() : offColor(),
                   zoneColor(), SWITCHING_LIGHT_INVISIBLE, SWITCHING_LIGHT_INVALID);
    IEngineeringControl3D::updateColors();
}

} // namespace Vrel::Glent::Logic::Controls
