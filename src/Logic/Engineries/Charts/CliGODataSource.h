#pragma once

#include "Logic/Engineries/Charts/ChartDataSource.h"

namespace Vrel::Glent::Logic::Engineries {

// A climate group's room temperature as a chart: one series in the skin's climate colour.
class CliGODataSource : public ChartDataSource
{
    Q_OBJECT

public:
    explicit CliGODataSource(QObject *parent = nullptr);
    ~CliGODataSource() override;

protected:
    void initChart() override;
};

} // namespace Vrel::Glent::Logic::Engineries
