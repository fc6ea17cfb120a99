#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <QVector>

namespace Vrel::Glent::Logic::Controls {

class BlinkControl;

// Drives every blinking control from one 40 ms timer: lights and mechanics breathe on a slow
// 2-second wave in step; fire, leakage and intruder sensors flash a 1-second pulse one type per
// second in turn, so alarms of different kinds are told apart. A tick allocates nothing.
class BlinkManager : public QObject
{
    Q_OBJECT
public:
    static BlinkManager *get();
    static bool exists();

    void addBlinkControl(BlinkControl *control);
    // Removes every occurrence of the control.
    void removeBlinkControl(BlinkControl *control);
    // Forgets every control (a new project was loaded).
    void reset();

    // One tick at t milliseconds of the manager's clock (blink() uses the elapsed time).
    void blinkAt(qint64 t);

    int count() const { return m_controls.size(); }
    bool running() const { return m_timer.isActive(); }
    // The alternating type whose sensors get new values this second.
    int currentAlternatingType() const { return ALTERNATING[m_current]; }

public slots:
    void blink();

private:
    explicit BlinkManager(QObject *parent = nullptr);
    ~BlinkManager() override;
    int alternatingIndex(int type) const;

    static constexpr int ALTERNATING[3] = {1, 2, 3};
    QTimer m_timer;
    QVector<BlinkControl *> m_controls;
    QPair<int, int> m_counters[3] = {{1, 0}, {2, 0}, {3, 0}};
    int m_current = 0;
    qint64 m_prevPhase = 0;
    QElapsedTimer m_clock;
};

} // namespace Vrel::Glent::Logic::Controls
