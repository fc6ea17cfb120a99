#pragma once

#include "Logic/Engineries/Charts/ChartDataSource.h"

namespace Vrel::Glent::Logic::Engineries {

// A temperature sensor's readings as a chart: one series in the skin's climate colour.
class TmpSODataSource : public ChartDataSource
{
    Q_OBJECT

public:
    explicit TmpSODataSource(QObject *parent = nullptr);
    ~TmpSODataSource() override;

protected:
    void initChart() override;
};

} // namespace Vrel::Glent::Logic::Engineries
