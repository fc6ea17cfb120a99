#pragma once

#include <QObject>
#include <QTimer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries {

class IAlert;

// The demo alert loop of loopback mode: while it works, every ten seconds one random sensor of the
// pool that is at rest and may be set off goes off. Sensors join the pool when they are built in
// loopback mode and leave it when they are destroyed; the demo-mode button starts and stops it.
class AlertLoop : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 10000;

    static AlertLoop *getPool();

    void addAlertObject(IAlert *alert);
    void removeAlertObject(IAlert *alert);
    int poolSize() const { return m_pool.size(); }

    // Loopback mode only; outside it these do nothing.
    void startAlertLoop();
    void stopAlertLoop();
    bool isWorking() const { return m_working; }
    // Puts every pooled sensor back to rest.
    void stopAll();
    // Stops the loop and empties the pool (a new project is loaded).
    void clearAlertLoop();
    // Changes the period (the default is IntervalMs).
    void setInterval(int ms) { m_timer.setInterval(ms); }

signals:
    void workingChanged(bool working);

private slots:
    void onEventTimer();

private:
    explicit AlertLoop(QObject *parent = nullptr);

    QVector<IAlert *> m_pool;
    bool m_working = false;
    QTimer m_timer;
};

} // namespace Vrel::Glent::Logic::Engineries
