#pragma once

#include <QColor>
#include <QString>

namespace Vrel::Glent::Logic::Controls::Climate {

// How a room temperature looks on the scheme: the zone colour runs from blue (cold) through green to
// red (hot), and the label shows the temperature in °C with one decimal.
class TemperatureRamp
{
public:
    // 10 °C is (0, 0.67, 1), 20 °C green, 25 °C yellow, 30 °C orange, 40 °C red; opaque.
    static QColor color(double celsius);
    // "+<b>21.3</b>°C" above 0 °C, "<b>-0.5</b>°C" at or below it, "-" when not valid.
    static QString label(double celsius, bool valid);
};

} // namespace Vrel::Glent::Logic::Controls::Climate
