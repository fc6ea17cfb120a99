/*
 * Base of the fire and leakage sensors. The constructor either binds channel 0 to the controller
 * or, in loopback mode, hands the sensor to the demo alert loop. A report reaches processVariable,
 * then activate, which posts the event line and starts the sound only on a rest-to-triggered
 * change; kavitate stops only the sound.
 */
#include "Logic/Engineries/Security/SensorObject.h"

#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Media/Audio/VrelAudioBase.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries::Security {

SensorObject::SensorObject(qint32 type, const Project::EngineryData &record, const QString &icon,
                           const QString &eventKey, Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(type, record, link, parent), m_icon(icon), m_eventKey(eventKey)
{
    // Loopback: there is no controller, so the sensor counts as valid at once and the demo loop
    // drives it through activate.
    if (GetCoreOptions()->loopback()) {
        m_valid = true;
        setValid(true);
        AlertLoop::getPool()->addAlertObject(this);
        return;
    }
    listenVariable(IdxTriggered);
}

SensorObject::~SensorObject()
{
    AlertLoop::getPool()->removeAlertObject(this);
    // A sensor that goes (a new project) must not leave its alarm sounding with nobody to stop it.
    if (host() && host()->audio())
        host()->audio()->stopAlarm(this);
}

void SensorObject::activate(bool on)
{
    // Only a change from rest posts a line: true, true, false, true gives two events and two sound
    // starts.
    if (!m_triggered && on) {
        addmessage(m_eventKey);
        if (host() && host()->audio())
            host()->audio()->playAlarm(this);
    }
    m_triggered = on;
    emit changed();
}

void SensorObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    if (index != IdxTriggered)
        return;
    m_valid = valid;
    setValid(valid);
    // An invalid or wrongly typed report leaves the triggered state as it was.
    if (valid) {
        try {
            activate(value.GetBool());
        } catch (const Synchronizer::Value::TypeError &) {
            logTypeError(value);
        }
    }
    emit changed();
}

void SensorObject::setAlarm(bool on)
{
    m_triggered = on;
    emit changed();
}

void SensorObject::kavitate()
{
    if (host() && host()->audio())
        host()->audio()->stopAlarm(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Security
