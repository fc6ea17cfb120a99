#include "Logic/Engineries/Climate/TemperatureReading.h"

#include "Synchronizer/Value.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Climate {

bool TemperatureReading::decode(bool reportValid, const Synchronizer::Value &value)
{
    // Validity first: reading the value of an invalid report would throw and leave the last reading
    // standing as if it were still valid.
    if (!reportValid) {
        valid = false;
        return true;
    }
    try {
        kelvin = value.getTemperature();
        valid = true;
        return true;
    } catch (const Synchronizer::Value::TypeError &error) {
        qWarning() << "Incorrect value type:" << int(value.GetType()) << int(error.expected) << error.message;
        return false;
    }
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
