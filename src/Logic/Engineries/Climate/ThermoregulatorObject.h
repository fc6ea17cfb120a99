#pragma once

#include "Logic/Engineries/Climate/ThermostatState.h"
#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Project/Records/ClimateGroup.h"

namespace Vrel::Glent::Logic::Project {
class Thermoregulator;
}

namespace Vrel::Glent::Logic::Engineries::Climate {

// An air conditioner or heater. It only shows what the controller reports; the room's commands go
// through its climate group. Feedback channels: 2 on (BOOL), 4 target (INT hundredths of a kelvin,
// 0 for none; read only when the record has a target), 6 preset, 8 mode, 10 fan speed, 12 louver (INT;
// each read only when the record lists that option).
class ThermoregulatorObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn NOTIFY changed)
    Q_PROPERTY(double target READ target NOTIFY changed)
    Q_PROPERTY(bool targetValid READ targetValid NOTIFY changed)
    Q_PROPERTY(int preset READ preset NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    Q_PROPERTY(int fanSpeed READ fanSpeed NOTIFY changed)
    Q_PROPERTY(int louver READ louver NOTIFY changed)

public:
    enum Channel : unsigned {
        IdxOn = 2,
        IdxTarget = 4,
        IdxPreset = 6,
        IdxMode = 8,
        IdxFanSpeed = 10,
        IdxLouver = 12,
    };

    ThermoregulatorObject(const Project::Thermoregulator &record, Synchronizer::VrexManager &link,
                          QObject *parent = nullptr);
    ~ThermoregulatorObject() override;

    const Project::ClimateGroup::Thermostat &thermostat() const { return m_thermostat; }
    const ThermostatState &state() const { return m_state; }
    bool isOn() const { return m_state.on; }
    double target() const { return m_state.target; }
    bool targetValid() const { return m_state.targetValid; }
    int preset() const { return m_state.settings[ThermostatState::Preset]; }
    int mode() const { return m_state.settings[ThermostatState::Mode]; }
    int fanSpeed() const { return m_state.settings[ThermostatState::FanSpeed]; }
    int louver() const { return m_state.settings[ThermostatState::Louver]; }

    bool isValid() const override { return true; }
    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private:
    Project::ClimateGroup::Thermostat m_thermostat;
    ThermostatState m_state;
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
