/*
 * Builds the intercom group through GroupObject under the Handling type with the given record,
 * members and link, and creates a new handling side bar on every getBar call.
 */
#include "Logic/Engineries/Intercom/HandlingObject.h"

#include "Logic/Bars/HandlingSideBar.h"

namespace Vrel::Glent::Logic::Engineries {

HandlingObject::HandlingObject(const Project::EngineryGroup &record, const Members &members,
                               Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Handling, record, members, link, parent)
{
}

HandlingObject::~HandlingObject() = default;

QSharedPointer<Bars::IBar> HandlingObject::getBar()
{
    return QSharedPointer<Bars::HandlingSideBar>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
