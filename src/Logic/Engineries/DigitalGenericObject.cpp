/*
 * Keeps the on/off state of a simple device, commanding it through two pulse channels and reading
 * its state from one feedback channel.
 */
#include "Logic/Engineries/DigitalGenericObject.h"

#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries {

DigitalGenericObject::DigitalGenericObject(qint32 type, const Project::EngineryData &record,
                                           Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(type, record, link, parent)
{
    // Listened to in loopback mode too.
    listenVariable(IdxState);
}

DigitalGenericObject::~DigitalGenericObject() = default;

void DigitalGenericObject::setState(bool on)
{
    if (GetCoreOptions()->loopback()) {
        m_state = on;
        emit changed();
        return;
    }
    // True on channel 1 switches the device on and on channel 0 off; m_state changes only when
    // feedback on channel 2 comes back.
    sendBool(on ? IdxOn : IdxOff, true);
}

void DigitalGenericObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    if (index == IdxState) {
        // An invalid report keeps the last state but marks it invalid; a report of the wrong type
        // keeps both.
        m_stateValid = valid;
        if (valid) {
            try {
                m_state = value.GetBool();
            } catch (const Synchronizer::Value::TypeError &) {
                logTypeError(value);
            }
        }
    }
    emit changed();
}

} // namespace Vrel::Glent::Logic::Engineries
