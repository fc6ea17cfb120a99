/*
 * Registers makers by kind name for the blind, curtain and shutter objects and for the mechanics
 * group, so that the Data::Engineries registries can build them from project records.
 */
#include "Logic/Engineries/Mechanics/MechanicsKinds.h"

#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Mechanics/BlindObject.h"
#include "Logic/Engineries/Mechanics/CurtainObject.h"
#include "Logic/Engineries/Mechanics/MechanicsObject.h"
#include "Logic/Engineries/Mechanics/ShutterObject.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Logic/Project/Records/EngineryGroup.h"

namespace Vrel::Glent::Logic::Engineries::Mechanics {

namespace {

// The second manager argument is unnamed and unused; each motor is bound only to the first one.
template <class T>
Data::Engineries::ObjectPtr makeMotor(const Project::EngineryData &record,
                                      Synchronizer::VrexManager &controller, Synchronizer::VrexManager &)
{
    return QSharedPointer<T>::create(record, controller);
}

} // namespace

void registerKinds()
{
    Data::Engineries::registerObject(QStringLiteral("Blind"), &makeMotor<BlindObject>);
    Data::Engineries::registerObject(QStringLiteral("Curtain"), &makeMotor<CurtainObject>);
    Data::Engineries::registerObject(QStringLiteral("Shutter"), &makeMotor<ShutterObject>);
    Data::Engineries::registerGroup(
        QStringLiteral("Mechanics"),
        [](const Project::EngineryGroup &record, const GroupObject::Members &members,
           Synchronizer::VrexManager &controller) -> Data::Engineries::GroupPtr {
            // Every member is passed on; the group itself keeps only the members that are motors.
            return QSharedPointer<MechanicsObject>::create(record, members, controller);
        });
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
