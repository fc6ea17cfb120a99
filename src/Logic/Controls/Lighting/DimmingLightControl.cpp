/*
 * Draws a dimmable light as a contoured shape whose fill opacity follows the brightness percent. A
 * long press drives a slider bar held in m_bar: OnLongClick creates and opens it, OnMoved forwards
 * finger positions, and OnReleased reads its value, lets it go and sends the level. updateColors
 * picks one of three looks (working, not yet known, failing with a blinking contour), and each
 * blink tick and state progress go through it.
 */
#include "Logic/Controls/Lighting/DimmingLightControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Lighting/ExoticColors.h"
#include "Logic/Controls/Lighting/SwitchingLightControl.h"
#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"

#include <cmath>

namespace Vrel::Glent::Logic::Controls {

namespace {
// Part index passed to enable for the shape.
constexpr int ShapePart = 1;
}

DimmingLightControl::DimmingLightControl(Engineries::DimmingLightObject *light, QObject *parent)
    : IEngineeringControl3D(light, parent), BlinkControl(LIGHTS), m_light(light)
{
}

DimmingLightControl::~DimmingLightControl()
{
    // Any slider still held is let go along with the control.
    m_bar.release();
}

int DimmingLightControl::dimingLightVal() const
{
    // 0 without a light object.
    return m_light ? m_light->getBrightnessLevel() : 0;
}

void DimmingLightControl::setDimingLightVal(int percent)
{
    if (m_light)
        m_light->setBrightnessLevel(percent);
}

int DimmingLightControl::positionCount() const
{
    return m_light ? m_light->getPositionCount() : 0;
}

void DimmingLightControl::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

QString DimmingLightControl::labelText() const
{
    return QString::number(dimingLightVal());
}

QColor DimmingLightControl::stateColor() const
{
    // The alternative colour set applies only while exoticColors() is on and this control's id
    // belongs to a set; otherwise the default state colour is used.
    if (SwitchingLightControl::exoticColors()) {
        switch (ExoticColors::setOf(GetID())) {
        case ExoticColors::Set::Green:
            return ExoticColors::green();
        case ExoticColors::Set::Inverted:
            return ExoticColors::blue();
        case ExoticColors::Set::None:
            break;
        }
    }
    return DIMMING_LIGHT_STATE;
}

QColor DimmingLightControl::zoneColor() const
{
    if (SwitchingLightControl::exoticColors()) {
        switch (ExoticColors::setOf(GetID())) {
        case ExoticColors::Set::Green:
            return ExoticColors::green();
        case ExoticColors::Set::Inverted:
            return ExoticColors::blue();
        case ExoticColors::Set::None:
            break;
        }
    }
    return DIMMING_LIGHT_ZONE;
}

double DimmingLightControl::fillAlpha() const
{
    // Clamped to 0..100 and then scaled: 40 gives 0.4, or 0.6 inverted; 150 gives 1.0.
    const double level = qBound(0, dimingLightVal(), 100) / 100.0;
    // The inverted drawing belongs to the alternative colour set, like the blue it comes with.
    if (SwitchingLightControl::exoticColors() && ExoticColors::setOf(GetID()) == ExoticColors::Set::Inverted)
        return 1.0 - level;
    return level;
}

void DimmingLightControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    if (!m_control)
        return;
    m_shape = m_control->surface(QStringLiteral("S"));
    if (m_shape) {
        // The contour is built once here, and the shape is drawn unlit and without depth writes.
        m_shape->buildContour();
        m_shape->depthWrite = false;
        m_shape->lit = false;
    }
}

void DimmingLightControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (m_shape)
        m_shape->enable(active(), ShapePart);
}

void DimmingLightControl::Sleep()
{
    // Any open slider goes, and blinking stops, while the control sleeps.
    m_bar.release();
    BlinkOff();
    IEngineeringControl3D::Sleep();
}

void DimmingLightControl::OnClick(int)
{
    if (m_light && m_light->isValid())
        m_light->click();
}

void DimmingLightControl::OnLongClick(int, const QPoint &pos)
{
    // A second long press while the slider is open is ignored.
    if (!m_light || !m_light->isValid() || m_bar.isOpen())
        return;
    if (!m_bar.create(m_light->host(), QStringLiteral("LightAdjusterBar")))
        return;
    // The slider gets this control as its target, plus the press position mapped by the bar.
    m_bar.call("open", QVariant::fromValue<QObject *>(this), m_bar.map(pos));
}

void DimmingLightControl::OnMoved(const QPoint &pos)
{
    if (m_bar.isOpen())
        m_bar.call("moved", m_bar.map(pos));
}

void DimmingLightControl::OnReleased()
{
    if (!m_bar.isOpen())
        return;
    // Read before release, while the bar is still there; 42.6 rounds to 43.
    const int val = int(std::lround(m_bar.property("val").toDouble()));
    m_bar.release();
    // The bar always goes; the level is sent only while the light is known to work.
    if (m_light && m_light->isValid())
        released(val);
}

void DimmingLightControl::released(int val)
{
    if (m_light)
        m_light->released(val);
}

void DimmingLightControl::setMonopoly()
{
    // Needs a working light, a label and a host to show the label on.
    if (m_light && m_light->isValid() && hasLabel() && m_light->host())
        m_light->host()->addLabel(this);
}

void DimmingLightControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void DimmingLightControl::updateColors()
{
    if (m_shape && m_light) {
        if (m_light->isValid()) {
            // Working: blinking stops, the fill is the state colour at the brightness opacity, and
            // the contour is the zone colour.
            BlinkOff();
            QColor fill = stateColor();
            fill.setAlphaF(fillAlpha());
            m_shape->fillColor = fill;
            m_shape->contourColor = zoneColor();
        } else if (m_light->isInitial()) {
            m_shape->contourColor = DIMMING_LIGHT_INVISIBLE;
            m_shape->fillColor = DIMMING_LIGHT_INVISIBLE;
        } else {
            // Neither working nor initial: the contour's alpha follows the blink value, clamped to
            // 0..1, over an invisible fill.
            BlinkOn();
            QColor contour = DIMMING_LIGHT_INVALID;
            contour.setAlphaF(qBound(0.0, double(getBlinkValue()), 1.0));
            m_shape->contourColor = contour;
            m_shape->fillColor = DIMMING_LIGHT_INVISIBLE;
        }
    }
    IEngineeringControl3D::updateColors();
    // Notifies dimingLightVal and labelText together, since both share this signal.
    emit labelTextChanged();
}

} // namespace Vrel::Glent::Logic::Controls
