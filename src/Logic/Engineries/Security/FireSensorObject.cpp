/*
 * Sets up a fire sensor as a SensorObject with its alarm icon and the key of its triggered event.
 * Apart from its own 3D control, all of its behaviour is inherited from SensorObject.
 */
#include "Logic/Engineries/Security/FireSensorObject.h"

#include "Logic/Controls/Security/FireSensorControl.h"

namespace Vrel::Glent::Logic::Engineries::Security {

FireSensorObject::FireSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                                   QObject *parent)
    : SensorObject(FireSensor, record, QStringLiteral("qrc:/Icons/AlarmFire.svg"),
                   QStringLiteral("barEventsEngineryFireSensorEventTriggered"), link, parent)
{
}

FireSensorObject::~FireSensorObject() = default;

// Each call creates a new control bound to this sensor.
QSharedPointer<Controls::IEngineeringControl3D> FireSensorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Security::FireSensorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
