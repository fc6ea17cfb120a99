#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

namespace Vrel::Glent::Engine {

// Inactivity detector: reports "away" when nobody touched the panel for the settings' AwayTimeout and
// "back" on the next touch. It never reports away while something holds it: every open centre bar
// holds it (hold/release, one hold per bar, so bars closed in any order keep it until the last one
// closes, and a bar destroyed while open lets go), and lock(bool) is one further hold of its own.
class AwayProcessor : public QObject
{
    Q_OBJECT

public:
    explicit AwayProcessor(QObject *parent = nullptr);

    bool isAway() const { return m_away; }
    bool isLocked() const { return m_locked || !m_holders.isEmpty(); }
    // How many objects hold the lock now (lock(true) not counted).
    int holders() const { return m_holders.size(); }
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
    // `holder` (an open bar) keeps the panel from going away until it calls release() or is destroyed.
    // A second hold by the same holder counts once.
    void hold(QObject *holder);
    void release(QObject *holder);

private slots:
    void timeout();
    void forget(QObject *holder);

private:
    bool m_away = false;
    bool m_locked = false;
    QSet<QObject *> m_holders;
    QTimer m_timer;
};

} // namespace Vrel::Glent::Engine
