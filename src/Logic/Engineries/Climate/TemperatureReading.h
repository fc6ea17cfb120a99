#pragma once

namespace Vrel::Glent::Synchronizer {
class Value;
}

namespace Vrel::Glent::Logic::Engineries::Climate {

// A temperature as a controller channel reports it: kelvin and whether it is valid. Absolute zero
// (273.15 K below 0 °C) is what a panel shows as "0 K"; the defaults are a room at 22.3 °C.
struct TemperatureReading
{
    static constexpr double ZeroCelsius = 273.15;

    double kelvin = 295.45;
    bool valid = false;

    // Decodes one report. An invalid report carries no value (it arrives empty), so it only marks the
    // reading invalid and keeps the last number. A valid report must be INT hundredths of a kelvin:
    // it replaces both fields. A valid report of another type changes nothing; false then, with the
    // "Incorrect value type:" warning logged.
    bool decode(bool reportValid, const Synchronizer::Value &value);

    double celsius() const { return kelvin - ZeroCelsius; }
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
