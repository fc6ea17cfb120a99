#pragma once

#include "Logic/Project/Records/ClimateGroup.h"

namespace Vrel::Glent::Synchronizer {
class Value;
}

namespace Vrel::Glent::Logic::Engineries::Climate {

// What a thermoregulator reports, shared by the device and by the climate group that commands it:
// on/off, the target temperature (kelvin) and the four option values. The option values are the
// controller's small integers; -1 means "not known yet" (nothing reported).
struct ThermostatState
{
    enum Setting { Preset = 0, Mode = 1, FanSpeed = 2, Louver = 3 };
    static constexpr int SettingCount = 4;
    static constexpr double DefaultTarget = 298.15;

    bool on = false;
    double target = DefaultTarget;
    bool targetValid = true;
    int settings[SettingCount] = {1, 1, 1, 1};

    // Loopback mode starts with every option at 1 and a valid target; a controller starts unknown.
    void reset(bool loopback);

    // Decoders of one report; each throws Value::TypeError for a valid report of the wrong type and
    // then changes nothing. Invalid reports carry no value and are never read.
    void decodeOn(bool valid, const Synchronizer::Value &value);
    // 0 means "no target": the target becomes invalid and keeps its last number.
    void decodeTarget(bool valid, const Synchronizer::Value &value);
    void decodeSetting(Setting which, bool valid, const Synchronizer::Value &value);

    // The option list of a setting in a thermostat record.
    static const Project::ClimateGroup::ThermoConsts &
    list(const Project::ClimateGroup::Thermostat &thermostat, Setting which);
    // A target brought into the record's range (when it has one); NaN and infinities give the
    // range's middle, or the default target without a range.
    static double clampTarget(const Project::ClimateGroup::ThermoTarget &range, double kelvin);
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
