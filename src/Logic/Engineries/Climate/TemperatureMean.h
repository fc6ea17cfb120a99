#pragma once

#include "Logic/Engineries/Climate/TemperatureReading.h"

#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Climate {

// The room temperature a group works out from its sensors: the mean of the valid readings. Without
// any sensor the room keeps `current` (there is nothing to average, and 0/0 is no temperature); with
// sensors but none valid the room reading is invalid and keeps its last number.
TemperatureReading meanTemperature(const QVector<TemperatureReading> &sensors,
                                   const TemperatureReading &current);

} // namespace Vrel::Glent::Logic::Engineries::Climate
