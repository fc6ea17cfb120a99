/*
 * Builds the lighting chart feeder, which adds nothing to ChartDataSource.
 */
#include "Logic/Engineries/Charts/LightDataSource.h"

namespace Vrel::Glent::Logic::Engineries {

LightDataSource::LightDataSource(QObject *parent) : ChartDataSource(parent) {}

LightDataSource::~LightDataSource() = default;

} // namespace Vrel::Glent::Logic::Engineries
