/*
 * A ChartDataSource that lets the base size the chart to one graph and then colours that graph
 * with the skin's climate colour.
 */
#include "Logic/Engineries/Charts/CliGODataSource.h"

#include "Engine/Charts/Chart.h"
#include "Logic/Engineries/Charts/ClimateChartColor.h"

namespace Vrel::Glent::Logic::Engineries {

CliGODataSource::CliGODataSource(QObject *parent) : ChartDataSource(parent) {}

CliGODataSource::~CliGODataSource() = default;

void CliGODataSource::initChart()
{
    ChartDataSource::initChart();
    chart()->setLineColor(0, climateChartColor());
}

} // namespace Vrel::Glent::Logic::Engineries
