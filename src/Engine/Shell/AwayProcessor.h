#pragma once

#include <QObject>
#include <QTimer>

namespace Vrel::Glent::Engine {

// Inactivity detector: reports "away" when nobody touched the panel for the settings' AwayTimeout and
// "back" on the next touch. Centre bars lock it while they are open.
class AwayProcessor : public QObject
{
    Q_OBJECT

public:
    explicit AwayProcessor(QObject *parent = nullptr);

    bool isAway() const { return m_away; }
    bool isLocked() const { return m_locked; }
    // Milliseconds until the next time-out check (for diagnostics and tests).
    int remainingTime() const { return m_timer.remainingTime(); }
    int interval() const { return m_timer.interval(); }
    // Changes the time-out and restarts the count (the default comes from the settings).
    void setTimeout(int ms);

signals:
    void away();
    void back();

public slots:
    // Any user input: leaves the away state and restarts the count.
    void update();
    void lock(bool locked);

private slots:
    void timeout();

private:
    bool m_away = false;
    bool m_locked = false;
    QTimer m_timer;
};

} // namespace Vrel::Glent::Engine
