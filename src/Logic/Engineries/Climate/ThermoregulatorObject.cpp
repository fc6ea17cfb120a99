/*
 * Mirrors one thermoregulator's feedback into a ThermostatState. In loopback mode it keeps what
 * reset gives (options at 1, a valid target) and listens to nothing; otherwise it marks every
 * option unknown and listens to its six feedback channels. Each report is decoded only when the
 * thermostat record carries that field.
 */
#include "Logic/Engineries/Climate/ThermoregulatorObject.h"

#include "Logic/Controls/Climate/ThermoregulatorControl.h"
#include "Logic/Project/Records/Thermoregulator.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries::Climate {

ThermoregulatorObject::ThermoregulatorObject(const Project::Thermoregulator &record,
                                             Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(Thermoregulator, record, link, parent), m_thermostat(record.thermostat)
{
    const bool loopback = GetCoreOptions()->loopback();
    m_state.reset(true); // a thermoregulator starts with a valid default target either way
    if (loopback)
        return;
    // -1 marks each option as not reported yet, while the target stays valid from reset(true).
    for (int &s : m_state.settings)
        s = -1;
    for (unsigned index : {IdxOn, IdxTarget, IdxPreset, IdxMode, IdxFanSpeed, IdxLouver})
        listenVariable(index);
}

ThermoregulatorObject::~ThermoregulatorObject() = default;

void ThermoregulatorObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    try {
        if (index == IdxOn) {
            m_state.decodeOn(valid, value);
        } else if (index == IdxTarget) {
            // Without a target in the record, target reports are ignored and the default target
            // stays.
            if (m_thermostat.target.present)
                m_state.decodeTarget(valid, value);
        } else if (index >= IdxPreset && index <= IdxLouver && index % 2 == 0) {
            // Even channels 6 to 12 map to settings: 6 gives Preset, 8 Mode, 10 FanSpeed and 12
            // Louver.
            const auto which = ThermostatState::Setting((index - IdxPreset) / 2);
            if (ThermostatState::list(m_thermostat, which).present)
                m_state.decodeSetting(which, valid, value);
        }
    } catch (const Synchronizer::Value::TypeError &) {
        // A decoder that throws has changed nothing, so the last state stays.
        logTypeError(value);
    }
    // Emitted for every report, including ignored channels and type errors.
    emit changed();
}

QSharedPointer<Controls::IEngineeringControl3D> ThermoregulatorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Climate::ThermoregulatorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
