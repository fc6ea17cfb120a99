#pragma once

#include "Logic/Engineries/Charts/ChartDataSource.h"

namespace Vrel::Glent::Logic::Engineries {

// A lighting group's chart: one series. The group has no history channels, so the chart shows data
// only in loopback mode (the built-in series); with a controller its request goes nowhere.
class LightDataSource : public ChartDataSource
{
    Q_OBJECT

public:
    explicit LightDataSource(QObject *parent = nullptr);
    ~LightDataSource() override;
};

} // namespace Vrel::Glent::Logic::Engineries
