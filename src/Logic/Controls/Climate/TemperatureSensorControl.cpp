/*
 * Shows a temperature sensor's reading as a coloured zone on surface "S" and as a label, both
 * built by TemperatureRamp from the sensor's celsius value and validity. The zone's alpha follows
 * a group opacity that side-bar transitions drive from 0 to 1 and back, and only the Exclusive
 * state leaves it above zero. m_surface stays null, and the zone unpainted, until initSurfaces has
 * found the surface. Each progressState step recomputes opacity and monopoly, then repaints and
 * signals the label.
 */
#include "Logic/Controls/Climate/TemperatureSensorControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/Climate/TemperatureRamp.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"

namespace Vrel::Glent::Logic::Controls::Climate {

namespace {

// Side-bar states of the climate group (the side-bar framework's numbering).
constexpr int Exclusive = 3;

const QString ZoneSurface = QStringLiteral("S");

} // namespace

// m_sensor keeps the typed sensor next to the base's untyped m_object, so climate calls need no
// cast.
TemperatureSensorControl::TemperatureSensorControl(Engineries::Climate::TemperatureSensorObject *sensor,
                                                   QObject *parent)
    : IEngineeringControl3D(sensor, parent), m_sensor(sensor)
{
    // Hidden until the climate group becomes the exclusive side bar.
    m_groupOpacity = 0.0f;
}

TemperatureSensorControl::~TemperatureSensorControl() = default;

double TemperatureSensorControl::celsius() const
{
    // Without a sensor the reading is 0.0, but updateColors still paints the zone transparent
    // because the validity check also fails.
    return m_sensor ? m_sensor->celsius() : 0.0;
}

QString TemperatureSensorControl::temperature() const
{
    // No sensor counts as an invalid reading, so the label shows "-".
    return TemperatureRamp::label(celsius(), m_sensor && m_sensor->isValid());
}

QColor TemperatureSensorControl::getColor() const
{
    return TemperatureRamp::color(celsius());
}

void TemperatureSensorControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    // The zone is looked up after the base has run, and alpha starts at the constructor's 0, so a
    // new record starts hidden.
    m_surface = m_control ? m_control->surface(ZoneSurface) : nullptr;
    if (m_surface)
        m_surface->lit = false; // the zone shows the ramp colour as it is
    if (m_control)
        m_control->alpha = m_groupOpacity;
}

void TemperatureSensorControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (m_surface)
        m_surface->enable(active(), 0);
    // Alpha is set again after the base Awake so the control keeps the group opacity it already
    // had.
    if (m_control)
        m_control->alpha = m_groupOpacity;
}

void TemperatureSensorControl::updateColors()
{
    if (m_surface) {
        // An invalid reading gives a fully transparent fill, which hides the zone but keeps the
        // control.
        m_surface->fillColor = m_sensor && m_sensor->isValid() ? getColor() : QColor(0, 0, 0, 0);
        IEngineeringControl3D::updateColors();
    }
    // Emitted even without a surface, so the label text still refreshes.
    emit temperatureChanged();
}

void TemperatureSensorControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    // Example: a step from state 1 to 3 at progress 0.25 gives opacity 0.25; a step from 3 to 1 at
    // 0.25 gives 0.75; a step that involves neither gives 0.
    if (targetState == Exclusive)
        m_groupOpacity = progress;
    else if (startState == Exclusive)
        m_groupOpacity = 1.0f - progress;
    else
        m_groupOpacity = 0.0f;
    // True only once a transition into Exclusive is complete; any step toward another state clears
    // it.
    m_monopoly = targetState == Exclusive && progress >= 1.0f;
    if (m_control)
        m_control->alpha = m_groupOpacity;
    // Repaints on every step, so the fade is visible as it runs.
    updateColors();
}

void TemperatureSensorControl::setMonopoly()
{
    m_monopoly = true;
    // The temperature label over the zone, from the climate group's label kind.
    if (hasLabel() && m_sensor && m_sensor->host())
        m_sensor->host()->addLabel(this);
    // Emitted even when no label was added through the host.
    emit labelRequested();
}

void TemperatureSensorControl::labelClicked()
{
    // Clicks on an inactive control, or one without a sensor, are ignored.
    if (!active() || !m_sensor)
        return;
    emit graphRequested(m_sensor);
    if (m_sensor->host())
        m_sensor->host()->showGraph(m_sensor);
}

} // namespace Vrel::Glent::Logic::Controls::Climate
