/*
 * A scenario is an on/off object of the Scenario type that keeps the record's status caption and
 * icon id for its status-bar button. getControl logs a warning and returns a null control.
 */
#include "Logic/Engineries/Intercom/Scenario.h"

#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Project/Records/Scenario.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

Scenario::Scenario(const Project::Scenario &record, Synchronizer::VrexManager &link, QObject *parent)
    : DigitalGenericObject(TypedEngineery::Scenario, record, link, parent), m_text(record.statusCaption),
      m_iconId(record.statusIcon)
{
}

Scenario::~Scenario() = default;

QSharedPointer<Controls::IEngineeringControl3D> Scenario::getControl(ControlRecord)
{
    qWarning() << "Scenario object does not have control";
    return {};
}

} // namespace Vrel::Glent::Logic::Engineries
