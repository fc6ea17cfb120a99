/*
 * Makes the security family known to the equipment registries: three sensor kinds under their type
 * names, plus the "Alarm" group kind. registerKinds is the only entry point and is meant to be
 * called once per process by the family registration.
 */
#include "Logic/Engineries/Security/SecurityKinds.h"

#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Security/AlarmObject.h"
#include "Logic/Engineries/Security/FireSensorObject.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Logic/Engineries/Security/LeakageSensorObject.h"

namespace Vrel::Glent::Logic::Engineries::Security {

namespace {

// One maker per sensor class. The object is built on the first (controller) link only, and the
// other link parameter is ignored.
template <class T>
Data::Engineries::ObjectPtr makeDevice(const Project::EngineryData &record,
                                       Synchronizer::VrexManager &controller, Synchronizer::VrexManager &)
{
    return QSharedPointer<T>::create(record, controller);
}

Data::Engineries::GroupPtr makeGroup(const Project::EngineryGroup &record, const GroupObject::Members &members,
                                     Synchronizer::VrexManager &controller)
{
    // The alarm group gets the members that the registry has already built for it.
    return QSharedPointer<AlarmObject>::create(record, members, controller);
}

} // namespace

void registerKinds()
{
    // Each name is the key the registry matches project records against.
    Data::Engineries::registerObject(QStringLiteral("FireSensor"), &makeDevice<FireSensorObject>);
    Data::Engineries::registerObject(QStringLiteral("LeakageSensor"), &makeDevice<LeakageSensorObject>);
    Data::Engineries::registerObject(QStringLiteral("IntruderSensor"), &makeDevice<IntruderSensorObject>);
    Data::Engineries::registerGroup(QStringLiteral("Alarm"), &makeGroup);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
