/*
 * Registers makers by kind name: four device kinds and one group kind. Device makers build from
 * the record and the first controller reference and ignore the second one. The thermoregulator and
 * climate-group makers need a record of a specific subclass; given any other record, they log a
 * debug line with its id and return a null pointer.
 */
#include "Logic/Engineries/Climate/ClimateKinds.h"

#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/FanObject.h"
#include "Logic/Engineries/Climate/HeatedFloorObject.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Engineries/Climate/ThermoregulatorObject.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/Thermoregulator.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Climate {

namespace {

// One template serves every kind whose object is built from just the record and the controller, so
// it fits the registry's maker signature.
template <class T>
Data::Engineries::ObjectPtr makeDevice(const Project::EngineryData &record,
                                       Synchronizer::VrexManager &controller, Synchronizer::VrexManager &)
{
    return QSharedPointer<T>::create(record, controller);
}

Data::Engineries::ObjectPtr makeThermoregulator(const Project::EngineryData &record,
                                                Synchronizer::VrexManager &controller,
                                                Synchronizer::VrexManager &)
{
    // The thermostat data lives only in the Thermoregulator subclass, so a record of another class
    // cannot be built.
    const auto *thermo = dynamic_cast<const Project::Thermoregulator *>(&record);
    if (!thermo) {
        qDebug() << "Thermoregulator record without its thermostat, skipped:" << record.id;
        return {};
    }
    return QSharedPointer<ThermoregulatorObject>::create(*thermo, controller);
}

Data::Engineries::GroupPtr makeGroup(const Project::EngineryGroup &record,
                                     const GroupObject::Members &members,
                                     Synchronizer::VrexManager &controller)
{
    const auto *climate = dynamic_cast<const Project::ClimateGroup *>(&record);
    if (!climate) {
        qDebug() << "Climate group record without its options, skipped:" << record.id;
        return {};
    }
    return QSharedPointer<ClimateObject>::create(*climate, members, controller);
}

} // namespace

// Each kind name is tied to one maker; the names are the strings the registries are looked up
// with.
void registerKinds()
{
    Data::Engineries::registerObject(QStringLiteral("TemperatureSensor"),
                                     &makeDevice<TemperatureSensorObject>);
    Data::Engineries::registerObject(QStringLiteral("Thermoregulator"), &makeThermoregulator);
    Data::Engineries::registerObject(QStringLiteral("Fan"), &makeDevice<FanObject>);
    Data::Engineries::registerObject(QStringLiteral("HeatedFloor"), &makeDevice<HeatedFloorObject>);
    Data::Engineries::registerGroup(QStringLiteral("Climate"), &makeGroup);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
