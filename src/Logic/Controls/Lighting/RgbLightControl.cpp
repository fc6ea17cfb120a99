/*
 * Drives a coloured light from its two surfaces: the disc opens the colour field and the ring
 * opens the brightness slider. Each is held in its own HeldBar from long press to release, and
 * m_open tracks the one open bar. While the colour field is dragged, its hsChanged signal sets the
 * colour live through setHS; on release the final values are read from the bar and sent through
 * releaseHS or releaseV. updateColors repaints both surfaces from the light's state and emits
 * styleChanged, which also notifies dimingLightVal and labelText.
 */
#include "Logic/Controls/Lighting/RgbLightControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Lighting/RgbLightObject.h"

#include <cmath>

namespace Vrel::Glent::Logic::Controls {

RgbLightControl::RgbLightControl(Engineries::RgbLightObject *light, QObject *parent)
    : IEngineeringControl3D(light, parent), m_light(light)
{
}

RgbLightControl::~RgbLightControl()
{
    // Returns any held bar to the host, so no bar outlives the control.
    releaseBars();
}

int RgbLightControl::dimingLightVal() const
{
    // The small epsilon keeps a product just under a whole number from losing a percent: 0.29 *
    // 100 is 28.999999999999996 in doubles and still reads 29.
    return m_light ? int(std::floor(m_light->getV() * 100.0 + 1e-9)) : 0;
}

void RgbLightControl::setDimingLightVal(int percent)
{
    if (m_light)
        m_light->setV(percent / 100.0);
}

void RgbLightControl::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

int RgbLightControl::hue() const
{
    if (!m_light)
        return 0;
    // Rounded: a hue the field set reads back as that hue (colours keep 1/100 of a degree).
    return int(std::lround(m_light->getH() * 359.0));
}

int RgbLightControl::sat() const
{
    // Rounded to the nearest step, so a saturation of 0.5 reads 128.
    return m_light ? int(std::lround(m_light->getS() * 255.0)) : 0;
}

void RgbLightControl::setHS(int h, int s)
{
    // Real division: hue 359 is a hue of exactly 1.0, saturation 255 is full.
    if (m_light)
        m_light->setHS(h / 359.0, s / 255.0);
}

void RgbLightControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    if (!m_control)
        return;
    m_disc = m_control->surface(QStringLiteral("R"));
    m_ring = m_control->surface(QStringLiteral("S"));
    for (Engine::Surface *s : {m_disc, m_ring}) {
        if (!s)
            continue;
        s->buildContour();
        s->depthWrite = false;
        s->lit = false;
    }
    if (m_disc)
        m_disc->contourColor = RGB_LIGHT_CONTOUR;
    if (m_ring) {
        m_ring->fillColor = RGB_LIGHT_BRIGHTNESS;
        m_ring->contourColor = RGB_LIGHT_CONTOUR;
    }
}

void RgbLightControl::Awake()
{
    IEngineeringControl3D::Awake();
    // The part numbers given here come back in OnLongClick and decide which bar opens.
    if (m_disc)
        m_disc->enable(active(), ColorPart);
    if (m_ring)
        m_ring->enable(active(), BrightnessPart);
}

void RgbLightControl::Sleep()
{
    // Bars go back before the base sleeps, so a sleeping control holds none.
    releaseBars();
    IEngineeringControl3D::Sleep();
}

void RgbLightControl::OnClick(int)
{
    if (!m_light || !m_light->isValid())
        return;
    if (m_light->isOn())
        m_light->lightOff();
    else
        m_light->lightOn();
}

void RgbLightControl::OnLongClick(int part, const QPoint &pos)
{
    // A second long press while a bar is open is ignored, which keeps at most one bar held.
    if (!m_light || !m_light->isValid() || m_open)
        return;
    if (part == ColorPart) {
        if (!m_colorBar.create(m_light->host(), QStringLiteral("LightColorAdjusterBar")))
            return;
        QQuickItem *bar = m_colorBar.item();
        connect(bar, SIGNAL(hsChanged(int, int)), this, SLOT(setHS(int, int)));
        // The field starts at the light's current colour before it opens.
        bar->setProperty("hue", hue());
        bar->setProperty("sat", sat());
        m_colorBar.call("open", m_colorBar.map(pos));
        // m_open is set only once the bar exists and has been opened, so a failed create leaves
        // nothing marked open.
        m_open = bar;
    } else if (part == BrightnessPart) {
        if (!m_brightnessBar.create(m_light->host(), QStringLiteral("LightAdjusterBar")))
            return;
        m_brightnessBar.call("open", QVariant::fromValue<QObject *>(this), m_brightnessBar.map(pos));
        m_open = m_brightnessBar.item();
    }
}

void RgbLightControl::OnMoved(const QPoint &pos)
{
    if (m_colorBar.isOpen())
        m_colorBar.call("moved", m_colorBar.map(pos));
    else if (m_brightnessBar.isOpen())
        m_brightnessBar.call("moved", m_brightnessBar.map(pos));
}

void RgbLightControl::OnReleased()
{
    // The bars always go; the colour is sent only while the light is known to work.
    const bool send = m_light && m_light->isValid();
    if (m_colorBar.isOpen()) {
        QQuickItem *bar = m_colorBar.item();
        // Disconnecting first stops the live setHS updates. The values are read before releaseBars
        // because releasing clears the held item.
        disconnect(bar, SIGNAL(hsChanged(int, int)), this, SLOT(setHS(int, int)));
        const int h = bar->property("hue").toInt();
        const int s = bar->property("sat").toInt();
        releaseBars();
        if (send)
            m_light->releaseHS(h / 359.0, s / 255.0);
    } else if (m_brightnessBar.isOpen()) {
        const double val = m_brightnessBar.property("val").toDouble();
        releaseBars();
        if (send)
            m_light->releaseV(val / 100.0);
    }
}

void RgbLightControl::releaseBars()
{
    // Drops every connection from the colour bar to this control before the bar goes back.
    if (QQuickItem *bar = m_colorBar.item())
        disconnect(bar, nullptr, this, nullptr);
    m_colorBar.release();
    m_brightnessBar.release();
    m_open = nullptr;
}

void RgbLightControl::setMonopoly()
{
    if (m_light && m_light->isValid() && hasLabel() && m_light->host())
        m_light->host()->addLabel(this);
}

void RgbLightControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void RgbLightControl::updateColors()
{
    if (m_light) {
        const bool valid = m_light->isValid();
        if (m_disc) {
            m_disc->contourColor = valid ? RGB_LIGHT_CONTOUR : RGB_LIGHT_INVALID;
            m_disc->fillColor = valid ? m_light->getColor() : RGB_LIGHT_INVISIBLE;
        }
        if (m_ring) {
            m_ring->contourColor = valid ? RGB_LIGHT_CONTOUR : RGB_LIGHT_INVALID;
            QColor fill = RGB_LIGHT_BRIGHTNESS;
            // Ring opacity follows brightness: a value of 0.4 gives alpha 0.4, and values outside
            // 0..1 are clamped.
            fill.setAlphaF(qBound(0.0, m_light->getV(), 1.0));
            m_ring->fillColor = valid ? fill : RGB_LIGHT_INVISIBLE;
        }
    }
    IEngineeringControl3D::updateColors();
    emit styleChanged();
}

} // namespace Vrel::Glent::Logic::Controls
