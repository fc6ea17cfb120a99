#pragma once

#include "Engine/Scene/StatusControl.h"

#include <QPointer>
#include <QSharedPointer>

namespace Vrel::Glent::Logic::Engineries {
class EngineeringObject;
class Scenario;
} // namespace Vrel::Glent::Logic::Engineries

namespace Vrel::Glent::Logic::Controls {

// The status-bar button of a scenario: lit while the scenario runs; a tap switches it.
class ScenarioStatusControl : public Engine::StatusControl
{
    Q_OBJECT

public:
    ScenarioStatusControl(Engineries::Scenario *scenario, const QString &logo, const QString &label,
                          QObject *parent = nullptr);
    // The maker of the locations' scenario buttons (null for an object that is not a scenario).
    static QSharedPointer<Engine::StatusControl> make(QSharedPointer<Engineries::EngineeringObject> scenario,
                                                      const QString &logo, const QString &label);

public slots:
    void clicked() override;
    void closed() override {}
    void attach() override;
    void scenarioChanged();

private:
    QPointer<Engineries::Scenario> m_scenario;
};

} // namespace Vrel::Glent::Logic::Controls
