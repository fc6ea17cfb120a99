#include "Logic/Engineries/Charts/TmpSODataSource.h"

#include "Engine/Charts/Chart.h"
#include "Logic/Engineries/Charts/ClimateChartColor.h"

namespace Vrel::Glent::Logic::Engineries {

TmpSODataSource::TmpSODataSource(QObject *parent) : ChartDataSource(parent) {}

TmpSODataSource::~TmpSODataSource() = default;

void TmpSODataSource::initChart()
{
    ChartDataSource::initChart();
    chart()->setLineColor(0, climateChartColor());
}

} // namespace Vrel::Glent::Logic::Engineries
