#pragma once

#include "Logic/Gadjets/Widget.h"

namespace Vrel::Glent::Logic::Gadjets {

// A dashboard tile with the temperature history of one engineering object (a temperature sensor or
// a climate group). The object's chart feeder feeds the tile's chart "graphCtrl"; a tap opens the
// full-screen graph bar (through the root view's graphRequested), which takes the feed while it is
// open and hands it back to the tile when it closes.
class ChartWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int Group = 2; // climate

    explicit ChartWidget(QObject *parent = nullptr);
    ~ChartWidget() override;

    // Registers the maker of "TemperatureSensor" widgets.
    static void registerKind();

public slots:
    QQuickItem *attach() override;
    void detach() override;
    void clicked() override;

private:
    void showChart();
};

} // namespace Vrel::Glent::Logic::Gadjets
