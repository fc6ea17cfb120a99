/*
 * Leakage sensor: all its behaviour comes from SensorObject, which gets the leakage type code,
 * icon and event key here. Only its 3D control is its own.
 */
#include "Logic/Engineries/Security/LeakageSensorObject.h"

#include "Logic/Controls/Security/LeakageSensorControl.h"

namespace Vrel::Glent::Logic::Engineries::Security {

LeakageSensorObject::LeakageSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                                   QObject *parent)
    : SensorObject(LeakageSensor, record, QStringLiteral("qrc:/Icons/AlarmLeakage.svg"),
                   QStringLiteral("barEventsEngineryLeakageSensorEventTriggered"), link, parent)
{
}

LeakageSensorObject::~LeakageSensorObject() = default;

QSharedPointer<Controls::IEngineeringControl3D> LeakageSensorObject::getControl(ControlRecord)
{
    // Each call makes a new control bound to this sensor; the control record is not looked at.
    return QSharedPointer<Controls::Security::LeakageSensorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
