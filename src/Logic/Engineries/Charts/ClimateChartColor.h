#pragma once

#include <QColor>

namespace Vrel::Glent::Logic::Engineries {

// The line colour of climate charts: the skin's "subgineryClimateColor" (invalid without one).
QColor climateChartColor();

} // namespace Vrel::Glent::Logic::Engineries
