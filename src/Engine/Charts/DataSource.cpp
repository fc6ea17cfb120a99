/*
 * Links a feeder to at most one chart: attaching gives the chart its series, wires its interval
 * and move signals to virtual slots a subclass overrides, and asks for data at once. The timer
 * drives updateChart. Sends do nothing once the guarded chart pointer is empty.
 */
#include "Engine/Charts/DataSource.h"

#include "Engine/Charts/Chart.h"

namespace Vrel::Glent::Engine::Charts {

DataSource::DataSource(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { updateChart(); });
}

DataSource::~DataSource() = default;

void DataSource::setChart(Chart *c)
{
    if (m_chart) {
        disconnect(m_chart, &ChartView::intervalChanged, this, nullptr);
        disconnect(m_chart, &ChartView::graphMoved, this, nullptr);
        // The old chart is left with no series from this feeder.
        m_chart->resizeGraphs(0);
    }
    m_chart = c;
    if (!c) {
        m_timer.stop();
        return;
    }
    initChart();
    connect(c, &ChartView::intervalChanged, this, &DataSource::intervalChanged);
    // Queued, so chartMoved runs from the event loop after the chart's signal has returned.
    connect(c, &ChartView::graphMoved, this, &DataSource::chartMoved, Qt::QueuedConnection);
    intervalChanged();
}

void DataSource::sendData(int graph, const SeriesMap &map, bool replace)
{
    if (m_chart)
        m_chart->setData(graph, map, replace);
}

void DataSource::sendCurrent(int graph, const QDateTime &t, const Value &v)
{
    if (m_chart)
        m_chart->setCurrentValue(graph, t, v);
}

} // namespace Vrel::Glent::Engine::Charts
