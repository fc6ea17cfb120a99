/*
 * Averages the valid, finite sensor readings and copies every other field from `current`. Example:
 * 294.15 K, 296.15 K and one invalid reading give 295.15 K, valid.
 */
#include "Logic/Engineries/Climate/TemperatureMean.h"

#include <cmath>

namespace Vrel::Glent::Logic::Engineries::Climate {

TemperatureReading meanTemperature(const QVector<TemperatureReading> &sensors,
                                   const TemperatureReading &current)
{
    if (sensors.isEmpty())
        return current;
    double sum = 0.0;
    int count = 0;
    for (const TemperatureReading &s : sensors) {
        // An infinite or NaN value is skipped even when it is marked valid.
        if (s.valid && std::isfinite(s.kelvin)) {
            sum += s.kelvin;
            ++count;
        }
    }
    TemperatureReading out = current;
    out.valid = count > 0;
    if (count > 0)
        out.kelvin = sum / count;
    return out;
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
