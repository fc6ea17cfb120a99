#pragma once

#include "Engine/Charts/Graph.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Vrel::Glent::Engine::Charts {

class Chart;
class ChartView;

// Base of the objects that feed a chart with history and live values. The chart belongs to the
// screens and may go away at any time; the feeder then simply has none.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    // Detaches the current chart (leaving it without series), attaches c and asks for its data.
    void setChart(Chart *c);
    ChartView *chart() const { return m_chart; }

protected:
    // Gives the newly attached chart its series and colours.
    virtual void initChart() = 0;
    void sendData(int graph, const SeriesMap &map, bool replace);
    void sendCurrent(int graph, const QDateTime &t, const Value &v);

    QTimer m_timer;

protected slots:
    virtual void intervalChanged() {}
    virtual void chartMoved(const QDateTime &fvd, bool, bool alignEnd) {}
    virtual void updateChart() {}

private:
    QPointer<ChartView> m_chart;
};

} // namespace Vrel::Glent::Engine::Charts
