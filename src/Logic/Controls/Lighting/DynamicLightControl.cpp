/*
 * Draws a scene light as a contoured shape filled with the current scene's colour while on, and
 * maps the light's scene list for a slider bar held in m_bar. A tap toggles the light. A long
 * press creates the slider with this control as its target, moves feed it finger positions, and
 * lifting the finger reads the chosen scene id and plays it. updateColors chooses among working,
 * initial and failing looks and refreshes the label.
 */
#include "Logic/Controls/Lighting/DynamicLightControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Lighting/DynamicLightObject.h"

namespace Vrel::Glent::Logic::Controls {

namespace {
constexpr int ShapePart = 1;
// Fill opacity while the light is on.
constexpr double LitAlpha = 0.99;
} // namespace

DynamicLightControl::DynamicLightControl(Engineries::DynamicLightObject *light, QObject *parent)
    : IEngineeringControl3D(light, parent), BlinkControl(LIGHTS), m_light(light)
{
}

DynamicLightControl::~DynamicLightControl()
{
    m_bar.release();
}

int DynamicLightControl::dimingLightVal() const
{
    // The current scene id, 0 without a light.
    return m_light ? m_light->getCurSceneId() : 0;
}

void DynamicLightControl::setDimingLightVal(int id)
{
    if (m_light)
        m_light->setCurScene(id);
}

int DynamicLightControl::scenarioCount() const
{
    return m_light ? m_light->scenarioCount() : 0;
}

bool DynamicLightControl::isOn() const
{
    return m_light && m_light->isOn();
}

void DynamicLightControl::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

QString DynamicLightControl::labelText() const
{
    if (!m_light)
        return QString();
    if (m_light->isOn())
        return m_light->getSceneName();
    // Off: the label is the name of the scene with id 0, or empty if the list has none.
    const Engineries::LightScenario *off = nullptr;
    for (const Engineries::LightScenario &s : m_light->scenarios()) {
        if (s.id == 0) {
            off = &s;
            break;
        }
    }
    return off ? off->name : QString();
}

int DynamicLightControl::sceneIdAt(int index) const
{
    const Engineries::LightScenario *s = m_light ? m_light->sceneAt(index) : nullptr;
    // No scene at that index gives id 0.
    return s ? s->id : 0;
}

int DynamicLightControl::sceneIndexOf(int id) const
{
    if (!m_light)
        return 0;
    const auto &scenes = m_light->scenarios();
    // Linear search by id; an unknown id maps to index 0, the first scene.
    for (int i = 0; i < scenes.size(); ++i) {
        if (scenes.at(i).id == id)
            return i;
    }
    return 0;
}

QString DynamicLightControl::sceneName(int id) const
{
    return m_light ? m_light->getSceneName(id) : QString();
}

QColor DynamicLightControl::sceneColor(int id) const
{
    return m_light ? m_light->getSceneColor(id) : QColor();
}

QColor DynamicLightControl::fillColor() const
{
    // Off shows a fully transparent fill; on, a red scene colour gives red at alpha 0.99.
    if (!m_light->isOn())
        return QColor(0, 0, 0, 0);
    // A value the project does not know, or a scene without a colour, still shows the light on.
    QColor c = m_light->getSceneColor();
    if (!c.isValid())
        c = DYNAMIC_LIGHT_STATE;
    c.setAlphaF(LitAlpha);
    return c;
}

void DynamicLightControl::initSurfaces(bool active)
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

void DynamicLightControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (m_shape)
        m_shape->enable(active(), ShapePart);
}

void DynamicLightControl::Sleep()
{
    m_bar.release();
    BlinkOff();
    IEngineeringControl3D::Sleep();
}

void DynamicLightControl::OnClick(int)
{
    if (!m_light || !m_light->isValid())
        return;
    // Toggles according to the light's own on flag.
    if (m_light->isOn())
        m_light->lightOff();
    else
        m_light->lightOn();
}

void DynamicLightControl::OnLongClick(int, const QPoint &pos)
{
    if (!m_light || !m_light->isValid() || m_bar.isOpen())
        return;
    if (!m_bar.create(m_light->host(), QStringLiteral("DynamicLightAdjuster")))
        return;
    // The slider is given this control as its target, then the press position mapped into its
    // coordinates.
    m_bar.item()->setProperty("target", QVariant::fromValue<QObject *>(this));
    m_bar.call("pressed", m_bar.map(pos));
}

void DynamicLightControl::OnMoved(const QPoint &pos)
{
    if (m_bar.isOpen())
        m_bar.call("moved", m_bar.map(pos));
}

void DynamicLightControl::OnReleased()
{
    if (!m_bar.isOpen())
        return;
    // Read before release; curVal is a scene id, not an index, and it is played only if the light
    // still works.
    const int id = m_bar.property("curVal").toInt();
    m_bar.release();
    if (m_light && m_light->isValid())
        m_light->setCurScene(id);
}

void DynamicLightControl::setMonopoly()
{
    // The label is shown only with a working light, a label and a host.
    if (m_light && m_light->isValid() && hasLabel() && m_light->host())
        m_light->host()->addLabel(this);
}

void DynamicLightControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void DynamicLightControl::updateColors()
{
    if (m_shape && m_light) {
        if (m_light->isValid()) {
            BlinkOff();
            // Working: the fill comes from fillColor, the contour is in the zone colour, and
            // blinking stops.
            m_shape->fillColor = fillColor();
            m_shape->contourColor = DYNAMIC_LIGHT_ZONE;
        } else if (m_light->isInitial()) {
            m_shape->contourColor = DYNAMIC_LIGHT_INVISIBLE;
            m_shape->fillColor = DYNAMIC_LIGHT_INVISIBLE;
        } else {
            // Failing after initialisation: the contour's alpha follows the blink value, clamped
            // to 0..1, and the fill is invisible.
            BlinkOn();
            QColor contour = DYNAMIC_LIGHT_INVALID;
            contour.setAlphaF(qBound(0.0, double(getBlinkValue()), 1.0));
            m_shape->contourColor = contour;
            m_shape->fillColor = DYNAMIC_LIGHT_INVISIBLE;
        }
    }
    IEngineeringControl3D::updateColors();
    // One signal refreshes dimingLightVal, isOn and labelText together.
    emit labelTextChanged();
}

} // namespace Vrel::Glent::Logic::Controls
