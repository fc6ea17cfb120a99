/*
 * Feeds one chart from its parent object. The constructor wires the parent's chartRequest slot,
 * chartReply signal and temperature property by name at run time. intervalChanged asks for the
 * first page, or lays out the sample series in loopback. updateChartData fills the chart and
 * advances m_phase, and chartMoved asks for an older page as the view nears m_earliest. Requests
 * are stored first and sent by sendRequest only when the link can take them; otherwise they stay
 * owed or are retried.
 */
#include "Logic/Engineries/Charts/ChartDataSource.h"

#include "Engine/Charts/Chart.h"
#include "Logic/Engineries/Charts/HistoryReply.h"
#include "Logic/Engineries/Charts/SampleSeries.h"
#include "System/CoreOptions.h"

#include <QDebug>
#include <QMetaProperty>
#include <cmath>

namespace Vrel::Glent::Logic::Engineries {

using Engine::Charts::SeriesMap;
using Engine::Charts::Value;

ChartDataSource::ChartDataSource(QObject *parent) : Engine::Charts::DataSource(parent)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &ChartDataSource::sendRequest);
    if (!parent)
        return;
    const QMetaObject *meta = parent->metaObject();
    // Each connection is made only if the parent declares that member, so a parent without them
    // gets a chart with no history instead of a connect failure.
    if (meta->indexOfSlot("chartRequest(QDateTime,double,int)") >= 0)
        connect(this, SIGNAL(chartRequest(QDateTime,double,int)), parent, SLOT(chartRequest(QDateTime,double,int)));
    if (meta->indexOfSignal("chartReply(QJsonObject)") >= 0)
        connect(parent, SIGNAL(chartReply(QJsonObject)), this, SLOT(updateChartData(QJsonObject)));
    const int property = meta->indexOfProperty("temperature");
    if (property >= 0 && meta->property(property).hasNotifySignal()) {
        const QMetaMethod notify = meta->property(property).notifySignal();
        // Finds readCurrent by its signature so it can be connected to whatever notify signal the
        // property has. The first reading is taken at once so the live point does not start at
        // zero.
        connect(parent, notify, this, metaObject()->method(metaObject()->indexOfSlot("readCurrent()")));
        const QVariant valid = parent->property("temperatureValid");
        m_current = parent->property("temperature").toDouble();
        // A missing temperatureValid property gives an invalid QVariant, which counts as a valid
        // reading.
        m_currentValid = !valid.isValid() || valid.toBool();
    }
}

ChartDataSource::~ChartDataSource() = default;

void ChartDataSource::readCurrent()
{
    const QVariant valid = parent()->property("temperatureValid");
    updateCurrentValue(parent()->property("temperature").toDouble(), !valid.isValid() || valid.toBool());
}

void ChartDataSource::initChart()
{
    chart()->resizeGraphs(1);
}

double ChartDataSource::range() const
{
    return chart() ? chart()->grid().viewRange() : 0.0;
}

double ChartDataSource::step() const
{
    // Before its first layout a chart has no width: one sample per second of the range's 1/1000.
    const double width = chart() && chart()->width() >= 1.0 ? chart()->width() : 1000.0;
    return range() / width;
}

void ChartDataSource::vrexStateChanged(bool state)
{
    // back is true only on a change from false to true. m_linkAvailable also stays true in
    // loopback, where no link is needed.
    const bool back = state && !m_connected;
    m_connected = state;
    m_linkAvailable = state || GetCoreOptions()->loopback();
    // A request asked while the link was down, or lost with it, is asked again.
    if (back && (m_phase == 1 || m_phase == 2) && m_reqStart.isValid() && chart()) {
        m_owed = true;
        sendRequest();
    }
    if (!state)
        m_retry.stop();
}

void ChartDataSource::request(const QDateTime &start, double stepSize, int count)
{
    m_reqStart = start;
    m_reqStep = stepSize;
    m_reqCount = count;
    m_owed = true;
    sendRequest();
}

void ChartDataSource::sendRequest()
{
    if (!m_owed || !chart() || !m_linkAvailable)
        return; // owed: sent when the link comes back
    // Outside loopback, when a readiness check is set and the link says it is connected but is not
    // ready, the request is retried every RetryMs. Without a check it is sent at once.
    if (!GetCoreOptions()->loopback() && m_linkReady && !m_linkReady()) {
        m_retry.start();
        return;
    }
    m_owed = false;
    emit chartRequest(m_reqStart.toUTC(), m_reqStep, m_reqCount);
}

void ChartDataSource::updateCurrentValue(double kelvin, bool valid)
{
    m_current = kelvin;
    m_currentValid = valid;
    sendChartSingleValue(false);
}

void ChartDataSource::sendChartSingleValue(bool weak)
{
    // In phases 0 and 1 no data is shown yet, so the live point waits for a first reply or the
    // sample series.
    if (m_phase < 2)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // Example: 295.65 K shows as 22.5 °C. The point is marked invalid while the link is down, even
    // if the reading itself is valid.
    const Value v(m_current - ZeroCelsius, m_currentValid && m_linkAvailable, weak);
    sendCurrent(0, now, v);
    emit chartCurrentValue(now, v);
}

void ChartDataSource::updateChart()
{
    sendChartSingleValue(true);
}

void ChartDataSource::intervalChanged()
{
    if (!chart())
        return;
    const double seconds = range();
    if (!(seconds > 0))
        return;
    const QDateTime fvd = chart()->grid().fvd();
    // Example: a 3600-second view asks from four hours before base, while loopback lays samples
    // from five ranges back. The first request has a count of 0.
    const QDateTime base = m_phase != 0 && fvd.isValid() ? fvd : QDateTime::currentDateTime();
    if (GetCoreOptions()->loopback()) {
        showSampleSeries(base.addSecs(-qint64(5 * seconds)));
        return;
    }
    m_phase = 1;
    m_earliest = QDateTime();
    request(base.addSecs(-qint64(4 * seconds)), step(), 0);
}

void ChartDataSource::showSampleSeries(const QDateTime &windowStart)
{
    m_phase = 4;
    const QVector<SampleSeries::Sample> &series = SampleSeries::builtIn();
    SeriesMap map = SampleSeries::lay(series, QDateTime::currentDateTime(), windowStart, step());
    // The made-up history leads up to the object's own made-up reading.
    if (m_currentValid && !series.isEmpty()) {
        // Example: a last sample of 21.0 °C and a reading of 296.15 K (23.0 °C) give a shift of
        // 2.0, raising every point by two degrees.
        const double shift = m_current - ZeroCelsius - series.last().value.value();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value().setValue(it.value().value() + shift);
    }
    if (map.isEmpty()) {
        sendChartSingleValue(true);
        return;
    }
    m_earliest = map.firstKey();
    sendData(0, map, true);
}

void ChartDataSource::updateChartData(const QJsonObject &json)
{
    if (m_phase != 1 && m_phase != 2)
        return; // nothing asked: an answer to another panel, or to a window long gone
    const HistoryReply reply = HistoryReply::parse(json);
    const QString problems = reply.summary();
    if (!problems.isEmpty())
        qWarning().noquote() << problems;
    if (!reply.ok)
        return;
    SeriesMap map = reply.points;
    if (m_phase == 2 && m_earliest.isValid()) {
        // Only what lies before the data shown.
        for (auto it = map.lowerBound(m_earliest); it != map.end();)
            it = map.erase(it);
    }
    if (map.isEmpty()) {
        // No history (first page) or nothing older (older page); the live point still shows.
        const bool first = m_phase == 1;
        m_phase = 4;
        if (first)
            sendChartSingleValue(true);
        return;
    }
    if (m_phase == 1) {
        m_earliest = QDateTime();
        const QDateTime now = QDateTime::currentDateTime();
        // The live point is added at the current time unless a history point has exactly that
        // time, and it is marked weak like the timer's points.
        if (!map.contains(now))
            map.insert(now, Value(m_current - ZeroCelsius, m_currentValid && m_linkAvailable, true));
        sendData(0, map, true);
    } else {
        sendData(0, map, false);
    }
    // The page's first time becomes m_earliest, the bound chartMoved compares against before
    // asking for the next older page.
    const bool older = !m_earliest.isValid() || map.firstKey() < m_earliest;
    m_phase = older ? 3 : 4;
    if (older)
        m_earliest = map.firstKey();
}

void ChartDataSource::chartMoved(const QDateTime &position, bool, bool running)
{
    m_position = position;
    if (!chart())
        return;
    const double width = chart()->width();
    if (running && width >= 1.0) {
        // Example: 3600 s across 720 px gives 5000 ms per pixel, so the live point moves every 5
        // s. The period is clamped to MinTickMs..MaxTickMs.
        const double ms = std::floor(range() / width * 1000.0);
        m_timer.start(int(qBound<double>(MinTickMs, ms, MaxTickMs)));
    } else {
        m_timer.stop();
    }
    if (m_phase != 3 || !m_earliest.isValid() || !position.isValid())
        return;
    const double seconds = range();
    // Nothing is asked while the shown data already reaches three view ranges before the position.
    const QDateTime a = position.addSecs(-qint64(3 * seconds));
    if (a >= m_earliest)
        return;
    // The older page ends where the shown data begins.
    const QDateTime b = a.addSecs(-qint64(seconds));
    const double stepSize = step();
    if (!(stepSize > 0))
        return;
    // Example: with b 4800 s before m_earliest and 5 s per pixel, the count is 960 samples. The
    // count is capped at MaxElements.
    const double count = std::floor(double(b.secsTo(m_earliest)) / stepSize);
    if (count < 1)
        return;
    m_phase = 2;
    request(b, stepSize, int(std::min<double>(count, HistoryReply::MaxElements)));
}

} // namespace Vrel::Glent::Logic::Engineries
