/*
 * Turns a temperature in °C into a display colour and an HTML label; a non-finite value gives a
 * transparent colour or "-".
 */
#include "Logic/Controls/Climate/TemperatureRamp.h"

#include <QtGlobal>
#include <cmath>

namespace Vrel::Glent::Logic::Controls::Climate {

QColor TemperatureRamp::color(double t)
{
    if (!std::isfinite(t))
        return QColor(0, 0, 0, 0);
    // Example: t = 22 gives red 0.4, green 1 and blue 0; at 20 °C and below red is 0, and at 25 °C
    // and above red is full.
    const double red = qBound(0.0, (t - 20.0) / 5.0, 1.0);
    double green = 0.0;
    if (t <= 0.0 || t > 40.0)
        green = 0.0;
    else if (t <= 15.0)
        green = t / 15.0;
    else if (t <= 25.0)
        green = 1.0;
    else
        green = (40.0 - t) / 15.0;
    const double blue = qBound(0.0, (20.0 - t) / 5.0, 1.0);
    return QColor::fromRgbF(red, green, blue, 1.0);
}

QString TemperatureRamp::label(double t, bool valid)
{
    if (!valid || !std::isfinite(t))
        return QStringLiteral("-");
    // A plus sign is added only above zero, since negatives carry their own minus; 21.46 gives
    // +<b>21.5</b>°C.
    return QStringLiteral("%1<b>%2</b>°C")
        .arg(t > 0.0 ? QStringLiteral("+") : QString(), QString::number(t, 'f', 1));
}

} // namespace Vrel::Glent::Logic::Controls::Climate
