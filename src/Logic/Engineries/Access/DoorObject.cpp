/*
 * Models a door whose state moves only in loopback mode. LoopbackPass clears m_closed and
 * CloseEventCallback sets it, and each emits changed so the closed property refreshes. Pass goes
 * through LoopbackPass, and getControl hands out a DoorControl bound to this object.
 */
#include "Logic/Engineries/Access/DoorObject.h"

#include "Logic/Controls/Access/DoorControl.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries::Access {

DoorObject::DoorObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                       const std::array<quint32, 7> &unused, QObject *parent)
    : EngineeringObject(Door, devId, name, link, parent), m_unused(unused)
{
    connect(&m_timer, &QTimer::timeout, this, &DoorObject::cardEventGenerator);
    setValid(true);
}

DoorObject::~DoorObject() = default;

void DoorObject::Pass()
{
    LoopbackPass();
}

void DoorObject::LoopbackPass()
{
    // Outside loopback the door keeps its state, so Pass has no effect when a controller is in
    // use.
    if (!GetCoreOptions()->loopback())
        return;
    m_closed = false;
    emit changed();
}

void DoorObject::CloseEventCallback()
{
    m_closed = true;
    emit changed();
}

QSharedPointer<Controls::IEngineeringControl3D> DoorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Access::DoorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Access
