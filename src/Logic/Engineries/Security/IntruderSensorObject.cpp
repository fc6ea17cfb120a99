/*
 * Tracks whether an intrusion sensor is armed and whether it is triggered, and raises an alert
 * when both become true. Reports on the guarded and triggered channels go through updateGuard and
 * updateAlarm; each alerts only on its own rising edge while the other state is already set. The
 * alert adds the event message and asks the host's audio to play the alarm. In loopback mode
 * nothing is listened to, setGuard updates the state directly, and the sensor joins the AlertLoop
 * pool.
 */
#include "Logic/Engineries/Security/IntruderSensorObject.h"

#include "Logic/Controls/Security/IntruderSensorControl.h"
#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Media/Audio/VrelAudioBase.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries::Security {

IntruderSensorObject::IntruderSensorObject(const Project::EngineryData &record,
                                           Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(IntruderSensor, record, link, parent)
{
    if (GetCoreOptions()->loopback()) {
        m_alarmValid = m_guardValid = true;
        setValid(true);
        AlertLoop::getPool()->addAlertObject(this);
        return;
    }
    listenVariable(IdxGuarded);
    listenVariable(IdxTriggered);
}

IntruderSensorObject::~IntruderSensorObject()
{
    // Removal runs in both modes, although only loopback sensors are added here.
    AlertLoop::getPool()->removeAlertObject(this);
    // The host and its audio are checked first because either may be absent.
    if (host() && host()->audio())
        host()->audio()->stopAlarm(this);
}

void IntruderSensorObject::setGuard(bool guard)
{
    if (GetCoreOptions()->loopback()) {
        updateGuard(guard);
        return;
    }
    sendBool(guard ? IdxGuard : IdxUnguard, true);
}

void IntruderSensorObject::updateGuard(bool guard)
{
    // Arming a sensor that is already triggered alerts once; arming again does not, because
    // m_guarded is then already true.
    if (m_triggered && !m_guarded && guard)
        alert();
    m_guarded = guard;
    emit changed();
}

void IntruderSensorObject::updateAlarm(bool triggered)
{
    // With the sensor armed, triggered going from false to true alerts; a repeated true report
    // does not.
    if (m_guarded && !m_triggered && triggered)
        alert();
    m_triggered = triggered;
    emit changed();
}

void IntruderSensorObject::alert()
{
    addmessage(QString::fromLatin1(EventKey));
    if (host() && host()->audio())
        host()->audio()->playAlarm(this);
}

void IntruderSensorObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    // Other indices are ignored without emitting changed.
    if (index != IdxGuarded && index != IdxTriggered)
        return;
    (index == IdxGuarded ? m_guardValid : m_alarmValid) = valid;
    setValid(isValid());
    // An invalid report only clears validity; the last armed and triggered states are kept.
    if (!valid)
        return;
    try {
        const bool on = value.GetBool();
        if (index == IdxGuarded)
            updateGuard(on);
        else
            updateAlarm(on);
    } catch (const Synchronizer::Value::TypeError &) {
        logTypeError(value);
    }
}

// Silences only the audio; the armed and triggered states stay as they are.
void IntruderSensorObject::kavitate()
{
    if (host() && host()->audio())
        host()->audio()->stopAlarm(this);
}

QSharedPointer<Controls::IEngineeringControl3D> IntruderSensorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Security::IntruderSensorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
