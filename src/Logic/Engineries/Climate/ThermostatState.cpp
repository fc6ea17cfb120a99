/*
 * Decodes thermoregulator reports into the shared state and answers record questions: which option
 * list belongs to a setting, and how a target fits the record's range. An invalid report leaves
 * its field untouched, except the target, which then turns invalid.
 */
#include "Logic/Engineries/Climate/ThermostatState.h"

#include "Synchronizer/Value.h"

#include <QtGlobal>
#include <cmath>

namespace Vrel::Glent::Logic::Engineries::Climate {

void ThermostatState::reset(bool loopback)
{
    on = false;
    target = DefaultTarget;
    targetValid = loopback;
    for (int &s : settings)
        s = loopback ? 1 : -1;
}

void ThermostatState::decodeOn(bool valid, const Synchronizer::Value &value)
{
    if (valid)
        on = value.GetBool();
}

void ThermostatState::decodeTarget(bool valid, const Synchronizer::Value &value)
{
    if (!valid) {
        targetValid = false;
        return;
    }
    // GetInt runs first, so a report of the wrong type throws before either field changes.
    if (value.GetInt() == 0) {
        targetValid = false;
        return;
    }
    target = value.getTemperature();
    targetValid = true;
}

void ThermostatState::decodeSetting(Setting which, bool valid, const Synchronizer::Value &value)
{
    if (valid)
        settings[which] = int(value.GetInt());
}

const Project::ClimateGroup::ThermoConsts &
ThermostatState::list(const Project::ClimateGroup::Thermostat &thermostat, Setting which)
{
    switch (which) {
    case Preset:
        return thermostat.presets;
    case Mode:
        return thermostat.modes;
    case FanSpeed:
        return thermostat.fanSpeeds;
    case Louver:
        // Louver, and any value outside the enum, fall through to the louver list.
        break;
    }
    return thermostat.louvers;
}

double ThermostatState::clampTarget(const Project::ClimateGroup::ThermoTarget &range, double kelvin)
{
    // A range counts only when present, finite and ordered; for example, 288.15 to 303.15 turns
    // 310 into 303.15 and NaN into the middle, 295.65.
    const bool ranged = range.present && std::isfinite(range.minimum) && std::isfinite(range.maximum) &&
                        range.minimum <= range.maximum;
    if (!std::isfinite(kelvin))
        return ranged ? (range.minimum + range.maximum) / 2.0 : DefaultTarget;
    return ranged ? qBound(range.minimum, kelvin, range.maximum) : kelvin;
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
