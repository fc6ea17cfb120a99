/*
 * Builds a turnstile object that is marked valid at once and gives a TurnstileControl bound to
 * itself on request. Pass, Block and Unblock do nothing, so its entry and exit flags keep their
 * defaults.
 */
#include "Logic/Engineries/Access/TurnstileObject.h"

#include "Logic/Controls/Access/TurnstileControl.h"

namespace Vrel::Glent::Logic::Engineries::Access {

TurnstileObject::TurnstileObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                                 QObject *parent)
    : EngineeringObject(Turnstile, devId, name, link, parent)
{
    setValid(true);
}

TurnstileObject::~TurnstileObject() = default;

QSharedPointer<Controls::IEngineeringControl3D> TurnstileObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Access::TurnstileControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Access
