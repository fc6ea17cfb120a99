/*
 * Adds makers for the type texts "Door" and "Turnstile" to the object factory table.
 */
#include "Logic/Engineries/Access/AccessKinds.h"

#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Access/DoorObject.h"
#include "Logic/Engineries/Access/TurnstileObject.h"
#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Engineries::Access {

namespace {

// One template serves both classes: it builds the object from the record's identifier (as quint32)
// and name on the controller link and ignores the companion link.
template <class T>
Data::Engineries::ObjectPtr makeAccessPoint(const Project::EngineryData &record,
                                            Synchronizer::VrexManager &controller, Synchronizer::VrexManager &)
{
    return QSharedPointer<T>::create(quint32(record.id), record.name, controller);
}

} // namespace

void registerKinds()
{
    Data::Engineries::registerObject(QStringLiteral("Door"), &makeAccessPoint<DoorObject>);
    Data::Engineries::registerObject(QStringLiteral("Turnstile"), &makeAccessPoint<TurnstileObject>);
}

} // namespace Vrel::Glent::Logic::Engineries::Access
