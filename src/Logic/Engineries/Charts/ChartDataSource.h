#pragma once

#include "Engine/Charts/Chart.h"
#include "Engine/Charts/DataSource.h"

#include <QDateTime>
#include <QJsonObject>

#include <functional>

namespace Vrel::Glent::Logic::Engineries {

struct HistoryReply;

// Feeds one chart with the history of one engineering object and its live value. The object (the
// parent) sends the requests (its slot chartRequest(QDateTime, double, int)) and hands the replies
// back (updateChartData); the live value is the parent's "temperature" while "temperatureValid".
//
// Phases: 0 nothing asked yet; 1 the first page asked (or owed while the link is down); 2 an older
// page asked; 3 data shown, older data may exist; 4 data shown, nothing older exists. Requests are
// sent in UTC and start where the shown data ends, so pages never overlap. In loopback mode the
// history comes from the built-in sample series. Values are shown in degrees Celsius.
class ChartDataSource : public Engine::Charts::DataSource
{
    Q_OBJECT

public:
    static constexpr double ZeroCelsius = 273.15;
    // The live point moves at least this often, at most this rarely.
    static constexpr int MinTickMs = 250;
    static constexpr int MaxTickMs = 600000;

    explicit ChartDataSource(QObject *parent = nullptr);
    ~ChartDataSource() override;

    int phase() const { return m_phase; }
    QDateTime earliest() const { return m_earliest; }
    bool linkAvailable() const { return m_linkAvailable; }
    int tickMs() const { return m_timer.isActive() ? m_timer.interval() : 0; }

    // The current reading in kelvin.
    void updateCurrentValue(double kelvin, bool valid);
    // Tells whether the link takes commands now (it says it is connected a little before it does);
    // a request made before is sent as soon as it does.
    void setLinkReady(std::function<bool()> ready) { m_linkReady = std::move(ready); }

    // How often a request owed to a link that is not ready yet is tried again.
    static constexpr int RetryMs = 250;

signals:
    void chartRequest(const QDateTime &dt, double stepSize, int count);
    void chartCurrentValue(const QDateTime &t, const Vrel::Glent::Engine::Charts::Value &v);

public slots:
    void vrexStateChanged(bool state);
    // A history reply of the controller (untrusted).
    void updateChartData(const QJsonObject &reply);
    void intervalChanged() override;
    void chartMoved(const QDateTime &position, bool, bool running) override;
    void updateChart() override;

protected:
    void initChart() override;
    // Seconds across the chart and seconds per pixel (0 without a chart).
    double range() const;
    double step() const;
    void sendChartSingleValue(bool weak);

private slots:
    // Reads the parent's temperature properties.
    void readCurrent();

private:
    void request(const QDateTime &start, double stepSize, int count);
    // Sends the request last asked for, or keeps it owed while the link cannot take it.
    void sendRequest();
    void showSampleSeries(const QDateTime &windowStart);

    double m_current = 0.0;
    bool m_currentValid = false;
    int m_phase = 0;
    QDateTime m_earliest;
    QDateTime m_position;
    bool m_linkAvailable = false;
    bool m_connected = false;
    // The request last asked for: sent again when the link comes back before its answer.
    QDateTime m_reqStart;
    double m_reqStep = 0.0;
    int m_reqCount = 0;
    bool m_owed = false;
    std::function<bool()> m_linkReady;
    QTimer m_retry;
};

} // namespace Vrel::Glent::Logic::Engineries
