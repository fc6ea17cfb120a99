/*
 * Runs the arm and disarm flow of the alarm group through a PIN pad the group creates. guard or
 * unguard opens the pad and records the pending action. When the pad reports acceptance,
 * pinAccepted either switches the member intruder sensors (loopback) or sends the matching
 * command, and the pad's closed signal clears the pending action. Outside loopback the armed and
 * disarmed flags come from channels 1 and 3; in loopback updateStates recomputes them whenever a
 * member sensor changes.
 */
#include "Logic/Engineries/Security/AlarmObject.h"

#include "Logic/Bars/AlarmSideBar.h"
#include "Logic/Controls/Security/PinpadDialog.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Synchronizer/Value.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Security {

AlarmObject::AlarmObject(const Project::EngineryGroup &record, const Members &members,
                         Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Alarm, record, members, link, parent), m_pinpad(new Controls::Security::PinpadDialog(this))
{
    connect(m_pinpad, &Controls::Security::PinpadDialog::accepted, this, &AlarmObject::pinAccepted);
    connect(m_pinpad, &Controls::Security::PinpadDialog::closed, this, &AlarmObject::closed);
    for (const auto &member : members) {
        if (auto sensor = member.dynamicCast<IntruderSensorObject>()) {
            m_sensors.append(sensor);
            connect(sensor.data(), &IEngineeringObject::changed, this, &AlarmObject::updateStates);
        }
    }
    if (GetCoreOptions()->loopback()) {
        m_guardedValid = m_unguardedValid = true;
        setValid(true);
    } else {
        listenVariable(IdxGuarded);
        listenVariable(IdxUnguarded);
    }
    // Gives the flags their starting values from the sensors in loopback mode; outside loopback
    // this returns at once.
    updateStates();
}

AlarmObject::~AlarmObject() = default;

void AlarmObject::guard()
{
    if (!m_guarded)
        ask(Arm);
}

void AlarmObject::unguard()
{
    if (!m_unguarded)
        ask(Disarm);
}

void AlarmObject::ask(Pending action)
{
    // The pending action is recorded only after the pad opens, so a tap while a pad is open, or a
    // failed open, leaves the earlier action in place.
    if (m_pinpad->isOpen() || !m_pinpad->open(host()))
        return;
    m_pending = action;
}

void AlarmObject::pinAccepted()
{
    if (m_pending == None)
        return;
    // Each setGuard changes the sensor's state and emits its changed signal, which runs
    // updateStates here and refreshes the group flags.
    if (GetCoreOptions()->loopback()) {
        for (const auto &sensor : qAsConst(m_sensors))
            sensor->setGuard(m_pending == Arm);
        m_pinpad->close();
        return;
    }
    if (!link().Connected()) {
        qInfo() << "Alarm group" << devId() << "command not sent: no controller connection";
        // The pad stays open and the pending action is kept, so another accepted PIN tries the
        // command again.
        m_pinpad->linkDown();
        return;
    }
    sendBool(m_pending == Arm ? IdxGuard : IdxUnguard, true);
    m_pinpad->close();
}

void AlarmObject::closed()
{
    m_pending = None;
}

void AlarmObject::forceClosePinpad()
{
    m_pinpad->close();
}

void AlarmObject::updateStates()
{
    // Outside loopback the flags change only through processVariable.
    if (!GetCoreOptions()->loopback())
        return;
    // With two sensors of which one is guarded, both flags end up false, which is the partly armed
    // state; with no sensors both are false as well.
    if (m_sensors.isEmpty()) {
        m_guarded = m_unguarded = false;
    } else {
        m_guarded = m_unguarded = true;
        for (const auto &sensor : qAsConst(m_sensors)) {
            m_guarded = m_guarded && sensor->isGuarded();
            m_unguarded = m_unguarded && !sensor->isGuarded();
        }
    }
    emit changed();
}

void AlarmObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    // An unknown index is logged, and changed is still emitted.
    if (index != IdxGuarded && index != IdxUnguarded) {
        qWarning() << "AlarmObject undefined idx:" << index;
        emit changed();
        return;
    }
    (index == IdxGuarded ? m_guardedValid : m_unguardedValid) = valid;
    setValid(isValid());
    if (valid) {
        try {
            (index == IdxGuarded ? m_guarded : m_unguarded) = value.GetBool();
        } catch (const Synchronizer::Value::TypeError &) {
            logTypeError(value);
        }
    }
    emit changed();
}

QSharedPointer<Bars::IBar> AlarmObject::getBar()
{
    return QSharedPointer<Bars::AlarmSideBar>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
