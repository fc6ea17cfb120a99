#include "Logic/Engineries/Mechanics/MechanicsObject.h"

#include "Logic/Bars/IBar.h"
#include "Logic/Engineries/Mechanics/MechObject.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

MechanicsObject::MechanicsObject(const Project::EngineryGroup &record, const Members &members,
                                 Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Mechanics, record, members, link, parent)
{
    if (GetCoreOptions()->loopback()) {
        for (const QSharedPointer<EngineeringObject> &member : members) {
            if (auto motor = member.dynamicCast<MechObject>())
                m_motors.append(motor);
            else if (member)
                qDebug() << "MechanicsObject: member is not a motor, skipped:" << member->devId();
        }
        return;
    }
    for (unsigned index : {1u, 3u, 5u})
        listenVariable(index);
}

MechanicsObject::~MechanicsObject() = default;

void MechanicsObject::open()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxOpenAll, true);
        return;
    }
    for (const auto &motor : qAsConst(m_motors))
        motor->open();
}

void MechanicsObject::close()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxCloseAll, true);
        return;
    }
    for (const auto &motor : qAsConst(m_motors))
        motor->close();
}

void MechanicsObject::stop()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxStopAll, true);
        return;
    }
    for (const auto &motor : qAsConst(m_motors))
        motor->stop();
}

QSharedPointer<Bars::IBar> MechanicsObject::getBar()
{
    return {};
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
