#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

namespace Vrel::Glent::Engine::Charts {

// A tick, caption or scale mark of an axis: x (time axis) or y (value axis) in plot pixels.
struct AxisPoint
{
    QDateTime time;
    double position = 0.0;
    QString text;
    QColor color;
};

} // namespace Vrel::Glent::Engine::Charts
