/*
 * Shared shape handling for lights. initSurfaces sets up surface "S", Awake enables it as part 1,
 * progressState repaints on every step, and paintShape chooses fill, outline and blinking from the
 * light's state. The held bar receives the finger's moves and is returned on Sleep and in the
 * destructor.
 */
#include "Logic/Controls/Lighting/ShapeLightControl.h"

#include "Engine/Scene/Control.h"

namespace Vrel::Glent::Logic::Controls {

namespace {
constexpr int ShapePart = 1;
}

ShapeLightControl::ShapeLightControl(Engineries::IEngineeringObject *light, QObject *parent)
    : IEngineeringControl3D(light, parent), BlinkControl(LIGHTS)
{
}

ShapeLightControl::~ShapeLightControl()
{
    m_bar.release();
}

void ShapeLightControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    if (!m_control)
        return;
    m_shape = m_control->surface(QStringLiteral("S"));
    if (m_shape) {
        m_shape->buildContour();
        m_shape->depthWrite = false;
        m_shape->lit = false;
    }
}

void ShapeLightControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (m_shape)
        m_shape->enable(active(), ShapePart);
}

void ShapeLightControl::Sleep()
{
    m_bar.release();
    BlinkOff();
    IEngineeringControl3D::Sleep();
}

void ShapeLightControl::OnMoved(const QPoint &pos)
{
    if (m_bar.isOpen())
        m_bar.call("moved", m_bar.map(pos));
}

void ShapeLightControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void ShapeLightControl::paintShape(bool valid, bool initial, const QColor &fill, const QColor &contour,
                                   const QColor &invisible, const QColor &invalid)
{
    if (!m_shape)
        return;
    // A valid report wins over the initial flag, and painting it stops any blinking.
    if (valid) {
        BlinkOff();
        m_shape->fillColor = fill;
        m_shape->contourColor = contour;
    } else if (initial) {
        m_shape->contourColor = invisible;
        m_shape->fillColor = invisible;
    } else {
        BlinkOn();
        QColor blinking = invalid;
        // The outline's alpha follows the blink value, clamped to 0..1; each blink tick repaints
        // through updateColors.
        blinking.setAlphaF(qBound(0.0, double(getBlinkValue()), 1.0));
        m_shape->contourColor = blinking;
        m_shape->fillColor = invisible;
    }
}

} // namespace Vrel::Glent::Logic::Controls
