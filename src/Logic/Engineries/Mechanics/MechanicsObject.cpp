/*
 * Builds the mechanics group from its members and summarises their motors. The constructor keeps
 * each MechObject member in m_watched and forwards its changed signal as the group's. In loopback
 * mode the same list becomes m_motors, which open, close and stop walk to command each motor;
 * otherwise these calls send one group command to the controller. The summary queries skip motors
 * that are not valid.
 */
#include "Logic/Engineries/Mechanics/MechanicsObject.h"

#include "Logic/Bars/MechanicsSideBar.h"
#include "Logic/Engineries/Mechanics/MechObject.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

MechanicsObject::MechanicsObject(const Project::EngineryGroup &record, const Members &members,
                                 Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Mechanics, record, members, link, parent)
{
    for (const QSharedPointer<EngineeringObject> &member : members) {
        // dynamicCast yields null for members that are not motors; a null member is skipped
        // without a log line.
        if (auto motor = member.dynamicCast<MechObject>()) {
            m_watched.append(motor);
            connect(motor.data(), &EngineeringObject::changed, this, &EngineeringObject::changed);
        } else if (member) {
            qDebug() << "MechanicsObject: member is not a motor, skipped:" << member->devId();
        }
    }
    if (GetCoreOptions()->loopback()) {
        m_motors = m_watched;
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

bool MechanicsObject::running() const
{
    for (const auto &motor : m_watched) {
        if (motor->isValid() && motor->running())
            return true;
    }
    return false;
}

bool MechanicsObject::allOpened() const
{
    // any stays false when no motor is valid, so an empty group or one with nothing known is
    // neither all opened nor all closed.
    bool any = false;
    for (const auto &motor : m_watched) {
        if (!motor->isValid())
            continue;
        if (!motor->isOpened())
            return false;
        any = true;
    }
    return any;
}

bool MechanicsObject::allClosed() const
{
    bool any = false;
    for (const auto &motor : m_watched) {
        if (!motor->isValid())
            continue;
        if (!motor->isClosed())
            return false;
        any = true;
    }
    return any;
}

int MechanicsObject::closenessLevel() const
{
    int sum = 0, n = 0;
    for (const auto &motor : m_watched) {
        if (!motor->isValid())
            continue;
        // Clamping keeps a level outside 0..100 from the controller from pulling the mean out of
        // range.
        sum += qBound(0, motor->closenessLevel(), 100);
        ++n;
    }
    // Rounded mean: levels 0, 100 and 50 give (150 + 1) / 3 = 50; levels 0 and 5 give (5 + 1) / 2
    // = 3.
    return n ? (sum + n / 2) / n : 0;
}

QSharedPointer<Bars::IBar> MechanicsObject::getBar()
{
    return QSharedPointer<Bars::MechanicsSideBar>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
