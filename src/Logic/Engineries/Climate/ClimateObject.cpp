/*
 * Keeps one room's climate state and turns side-bar operations into controller commands or, in
 * loopback, applies them at once. The constructor picks the mode. In loopback it gathers the
 * member temperature sensors and averages them again whenever one changes. Otherwise it listens to
 * the feedback channels, and processVariable routes each report through decode to the fields of
 * the parts the record says the room has. Every report and local change emits stateChanged.
 */
#include "Logic/Engineries/Climate/ClimateObject.h"

#include "Logic/Bars/ClimateSideBar.h"
#include "Logic/Engineries/Climate/TemperatureMean.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <QDebug>
#include <cmath>

namespace Vrel::Glent::Logic::Engineries::Climate {

namespace {

// Indexed by ThermostatState::Setting, so their order follows that enum; used only for
// setSetting's debug line.
const char *const SettingNames[ThermostatState::SettingCount] = {"preset", "mode", "fan speed", "louver"};

bool loopback()
{
    return GetCoreOptions()->loopback();
}

} // namespace

ClimateObject::ClimateObject(const Project::ClimateGroup &record, const Members &members,
                             Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Climate, record, members, link, parent), m_hasFan(record.hasFan),
      m_hasThermoregulator(record.hasThermoregulator), m_hasTemperature(record.hasTemperature),
      m_hasHeatedFloor(record.hasHeatedFloor), m_thermostat(record.thermostat)
{
    // In loopback the default temperature counts as valid from the start; otherwise it stays
    // invalid until the first report.
    m_temperature.kelvin = DefaultTemperature;
    m_temperature.valid = loopback();
    m_thermo.reset(loopback());
    if (loopback()) {
        for (const QSharedPointer<EngineeringObject> &member : members) {
            if (auto sensor = member.dynamicCast<TemperatureSensorObject>()) {
                m_sensors.append(sensor);
                connect(sensor.data(), &IEngineeringObject::changed, this, &ClimateObject::updateTemperature);
            }
        }
        updateTemperature();
        // In loopback no channel is listened to; every state change comes from the operations or
        // from the sensors.
        return;
    }
    // The spare channels are listened to only so that their reports still emit stateChanged.
    for (unsigned index : {IdxTemperature, IdxThermoState, IdxSpare4, IdxFanState, IdxSpare22, IdxFloorState,
                           IdxSpare18, IdxTarget, IdxPreset, IdxMode, IdxFanSpeed, IdxLouver, IdxChartReply})
        listenVariable(index);
}

ClimateObject::~ClimateObject() = default;

void ClimateObject::updateTemperature()
{
    QVector<TemperatureReading> readings;
    readings.reserve(m_sensors.size());
    for (const auto &sensor : qAsConst(m_sensors))
        readings.append(sensor->reading());
    // The previous reading is passed in so that, with no sensors or none valid, its number is
    // kept.
    m_temperature = meanTemperature(readings, m_temperature);
    emit stateChanged();
}

void ClimateObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    // A report of the wrong type logs a warning and changes nothing, but stateChanged is still
    // emitted.
    try {
        decode(index, valid, value);
    } catch (const Synchronizer::Value::TypeError &error) {
        qWarning() << "Incorrect value type:" << int(value.GetType()) << int(error.expected) << error.message;
    }
    emit stateChanged();
}

void ClimateObject::decode(unsigned index, bool valid, const Synchronizer::Value &value)
{
    // A part's channel is decoded only when the record has that part; a report for a missing part
    // falls through and changes nothing.
    if (index == IdxTemperature && m_hasTemperature) {
        m_temperature.decode(valid, value); // logs its own type warning
        return;
    }
    if (index == IdxFanState && m_hasFan) {
        // An invalid report keeps the last known state.
        if (valid)
            m_fanOn = value.GetBool();
        return;
    }
    if (index == IdxFloorState && m_hasHeatedFloor) {
        if (valid)
            m_heatedFloorOn = value.GetBool();
        return;
    }
    if (m_hasThermoregulator) {
        if (index == IdxThermoState) {
            m_thermo.decodeOn(valid, value);
            return;
        }
        if (index == IdxTarget) {
            if (m_thermostat.target.present)
                m_thermo.decodeTarget(valid, value);
            return;
        }
        // The feedback channels are the even ones, 8 to 14: for example, index 12 gives (12 - 8) /
        // 2 = 2, the fan speed.
        if (index >= IdxPreset && index <= IdxLouver && index % 2 == 0) {
            const auto which = ThermostatState::Setting((index - IdxPreset) / 2);
            if (ThermostatState::list(m_thermostat, which).present)
                m_thermo.decodeSetting(which, valid, value);
            return;
        }
    }
    // getJSON can throw a TypeError, which processVariable catches.
    if (index == IdxChartReply && valid)
        emit chartReply(value.getJSON());
}

void ClimateObject::switchThermoregulator()
{
    if (loopback()) {
        m_thermo.on = !m_thermo.on;
        emit stateChanged();
        return;
    }
    // Sends true on the off or the on channel, chosen from the last known state; the state itself
    // changes only when feedback arrives.
    sendBool(m_thermo.on ? IdxThermoOff : IdxThermoOn, true);
}

void ClimateObject::setThermoTarget(double kelvin)
{
    if (!std::isfinite(kelvin)) {
        qWarning() << "ClimateObject::setThermoTarget(): not a temperature, nothing sent:" << kelvin;
        return;
    }
    // Clamped before both the loopback and the controller path, so both see the same range.
    const double target = ThermostatState::clampTarget(m_thermostat.target, kelvin);
    if (loopback()) {
        m_thermo.target = target;
        m_thermo.targetValid = true;
        emit stateChanged();
        return;
    }
    sendTemperature(IdxTargetSet, target);
}

void ClimateObject::setSetting(ThermostatState::Setting which, unsigned command, int value)
{
    if (value < 0) {
        qDebug() << "ClimateObject: unknown" << SettingNames[which] << "option, nothing sent:" << value;
        return;
    }
    if (loopback()) {
        m_thermo.settings[which] = value;
        emit stateChanged();
        return;
    }
    sendInt(command, value);
}

void ClimateObject::setThermoPreset(int value)
{
    setSetting(ThermostatState::Preset, IdxPresetSet, value);
}

void ClimateObject::setThermoMode(int value)
{
    setSetting(ThermostatState::Mode, IdxModeSet, value);
}

void ClimateObject::setThermoFanSpeed(int value)
{
    setSetting(ThermostatState::FanSpeed, IdxFanSpeedSet, value);
}

void ClimateObject::setThermoLouver(int value)
{
    setSetting(ThermostatState::Louver, IdxLouverSet, value);
}

void ClimateObject::switchHeatedFloor()
{
    if (loopback()) {
        m_heatedFloorOn = !m_heatedFloorOn;
        emit stateChanged();
        return;
    }
    sendBool(m_heatedFloorOn ? IdxFloorOff : IdxFloorOn, true);
}

void ClimateObject::switchFan()
{
    if (loopback()) {
        m_fanOn = !m_fanOn;
        emit stateChanged();
        return;
    }
    sendBool(m_fanOn ? IdxFanOff : IdxFanOn, true);
}

void ClimateObject::chartRequest(const QDateTime &start, double stepSize, int count)
{
    // The reply comes back on channel 24 and leaves through chartReply.
    sendChartRequest(IdxChartRequest, start, stepSize, count);
}

QSharedPointer<Bars::IBar> ClimateObject::getBar()
{
    return QSharedPointer<Bars::ClimateSideBar>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
