/*
 * Ties a status-bar button to one scenario object: the button is lit exactly while the scenario's
 * state is true, and a tap flips that state. The constructor, attach(), clicked() and the
 * scenario's changed signal all end in scenarioChanged(), which recomputes the lit flag from the
 * scenario, so the button also follows state changes made elsewhere.
 */
#include "Logic/Controls/Status/ScenarioStatusControl.h"

#include "Logic/Engineries/Intercom/Scenario.h"

namespace Vrel::Glent::Logic::Controls {

ScenarioStatusControl::ScenarioStatusControl(Engineries::Scenario *scenario, const QString &logo,
                                             const QString &label, QObject *parent)
    : Engine::StatusControl(parent), m_scenario(scenario)
{
    setLogo(logo);
    setLabel(label);
    if (scenario)
        connect(scenario, &Engineries::Scenario::changed, this, &ScenarioStatusControl::scenarioChanged);
    scenarioChanged();
}

QSharedPointer<Engine::StatusControl>
ScenarioStatusControl::make(QSharedPointer<Engineries::EngineeringObject> scenario, const QString &logo,
                            const QString &label)
{
    // Any object that is not a Scenario, a null one included, yields an empty pointer and so no
    // button; callers must accept that.
    auto *s = qobject_cast<Engineries::Scenario *>(scenario.data());
    if (!s)
        return {};
    return QSharedPointer<ScenarioStatusControl>::create(s, logo, label);
}

void ScenarioStatusControl::attach()
{
    scenarioChanged();
}

void ScenarioStatusControl::scenarioChanged()
{
    setActive(m_scenario && m_scenario->state());
}

void ScenarioStatusControl::clicked()
{
    if (m_scenario)
        m_scenario->setState(!m_scenario->state());
    scenarioChanged();
}

} // namespace Vrel::Glent::Logic::Controls
