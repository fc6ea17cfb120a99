#pragma once

#include "Logic/Engineries/Climate/TemperatureReading.h"
#include "Logic/Engineries/Climate/ThermostatState.h"
#include "Logic/Engineries/GroupObject.h"
#include "Logic/Project/Records/ClimateGroup.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Climate {

class TemperatureSensorObject;

// The climate of one room: its temperature, and the commands of its thermoregulator, fan and heated
// floor. The climate side bar reads its state and calls its operations.
//
// With the controller, commands go out on the group's channels and the state follows the group's
// feedback channels (below). In loopback mode every operation takes effect at once, and the room
// temperature is the mean of the member temperature sensors, following them as they drift.
//
// Channels: 0 room temperature; 1/2 thermoregulator on/off (BOOL true), 3 its state; 5 target
// (INT hundredths of a kelvin), 6 its feedback (0: none); 7/9/11/13 preset, mode, fan speed, louver
// (INT), 8/10/12/14 their feedback; 15/16 heated floor on/off, 17 its state; 19/20 fan on/off, 21 its
// state; 23 chart request, 24 chart reply. 4, 18 and 22 are listened to and only announce a change.
class ClimateObject : public GroupObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasFan READ hasFan CONSTANT)
    Q_PROPERTY(bool hasThermoregulator READ hasThermoregulator CONSTANT)
    Q_PROPERTY(bool hasTemperature READ hasTemperature CONSTANT)
    Q_PROPERTY(bool hasHeatedFloor READ hasHeatedFloor CONSTANT)
    Q_PROPERTY(double temperature READ temperature NOTIFY stateChanged)
    Q_PROPERTY(bool temperatureValid READ temperatureValid NOTIFY stateChanged)
    Q_PROPERTY(bool thermoregulatorOn READ thermoregulatorOn NOTIFY stateChanged)
    Q_PROPERTY(double thermoTarget READ thermoTarget NOTIFY stateChanged)
    Q_PROPERTY(bool thermoTargetValid READ thermoTargetValid NOTIFY stateChanged)
    Q_PROPERTY(int thermoPreset READ thermoPreset NOTIFY stateChanged)
    Q_PROPERTY(int thermoMode READ thermoMode NOTIFY stateChanged)
    Q_PROPERTY(int thermoFanSpeed READ thermoFanSpeed NOTIFY stateChanged)
    Q_PROPERTY(int thermoLouver READ thermoLouver NOTIFY stateChanged)
    Q_PROPERTY(bool fanOn READ fanOn NOTIFY stateChanged)
    Q_PROPERTY(bool heatedFloorOn READ heatedFloorOn NOTIFY stateChanged)

public:
    enum Channel : unsigned {
        IdxTemperature = 0,
        IdxThermoOn = 1,
        IdxThermoOff = 2,
        IdxThermoState = 3,
        IdxSpare4 = 4,
        IdxTargetSet = 5,
        IdxTarget = 6,
        IdxPresetSet = 7,
        IdxPreset = 8,
        IdxModeSet = 9,
        IdxMode = 10,
        IdxFanSpeedSet = 11,
        IdxFanSpeed = 12,
        IdxLouverSet = 13,
        IdxLouver = 14,
        IdxFloorOn = 15,
        IdxFloorOff = 16,
        IdxFloorState = 17,
        IdxSpare18 = 18,
        IdxFanOn = 19,
        IdxFanOff = 20,
        IdxFanState = 21,
        IdxSpare22 = 22,
        IdxChartRequest = 23,
        IdxChartReply = 24,
    };
    // A room before its first reading: 22.3 °C.
    static constexpr double DefaultTemperature = 295.45;

    ClimateObject(const Project::ClimateGroup &record, const Members &members,
                  Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~ClimateObject() override;

    bool hasFan() const { return m_hasFan; }
    bool hasThermoregulator() const { return m_hasThermoregulator; }
    bool hasTemperature() const { return m_hasTemperature; }
    bool hasHeatedFloor() const { return m_hasHeatedFloor; }
    const Project::ClimateGroup::Thermostat &thermostat() const { return m_thermostat; }
    const ThermostatState &thermoState() const { return m_thermo; }

    double temperature() const { return m_temperature.kelvin; }
    bool temperatureValid() const { return m_temperature.valid; }
    bool thermoregulatorOn() const { return m_thermo.on; }
    double thermoTarget() const { return m_thermo.target; }
    bool thermoTargetValid() const { return m_thermo.targetValid; }
    int thermoPreset() const { return m_thermo.settings[ThermostatState::Preset]; }
    int thermoMode() const { return m_thermo.settings[ThermostatState::Mode]; }
    int thermoFanSpeed() const { return m_thermo.settings[ThermostatState::FanSpeed]; }
    int thermoLouver() const { return m_thermo.settings[ThermostatState::Louver]; }
    bool fanOn() const { return m_fanOn; }
    bool heatedFloorOn() const { return m_heatedFloorOn; }
    // The member sensors the room temperature is worked out from (loopback mode only).
    const QVector<QSharedPointer<TemperatureSensorObject>> &sensors() const { return m_sensors; }

    bool isValid() const override { return true; }
    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    // A new climate side bar bound to this room.
    QSharedPointer<Bars::IBar> getBar() override;

    // Operations of the side bar.
    Q_INVOKABLE void switchThermoregulator();
    // The target is first brought into the thermoregulator's range; a value that is no number is
    // refused with a warning.
    Q_INVOKABLE void setThermoTarget(double kelvin);
    // Option values are the controller's small integers; a negative one (an option name the panel
    // does not know) is never sent: it is skipped with a debug line.
    Q_INVOKABLE void setThermoPreset(int value);
    Q_INVOKABLE void setThermoMode(int value);
    Q_INVOKABLE void setThermoFanSpeed(int value);
    Q_INVOKABLE void setThermoLouver(int value);
    Q_INVOKABLE void switchHeatedFloor();
    Q_INVOKABLE void switchFan();

signals:
    void stateChanged();
    // A history reply of the controller, for the chart that asked.
    void chartReply(const QJsonObject &reply);

public slots:
    // Loopback: the room temperature follows the member sensors.
    void updateTemperature();
    void chartRequest(const QDateTime &start, double stepSize, int count);

private:
    void setSetting(ThermostatState::Setting which, unsigned command, int value);
    void decode(unsigned index, bool valid, const Synchronizer::Value &value);

    bool m_hasFan;
    bool m_hasThermoregulator;
    bool m_hasTemperature;
    bool m_hasHeatedFloor;
    TemperatureReading m_temperature;
    Project::ClimateGroup::Thermostat m_thermostat;
    ThermostatState m_thermo;
    bool m_fanOn = false;
    bool m_heatedFloorOn = false;
    QVector<QSharedPointer<TemperatureSensorObject>> m_sensors;
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
