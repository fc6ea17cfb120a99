#pragma once

#include "Responder.h"
#include "ResponderFamily.h"

#include <QHash>
#include <QTimer>

namespace Vrel::Glent::Sim {

// Curtains, roller shutters, blinds and mechanics groups. A motor travels over FullTravelMs from
// fully open (level 0) to fully closed (level 100), reporting the level (channel 9) every TickMs:
// open (0) and close (3) start it, reporting opening (1) or closing (4) and clearing stopped (7) and
// the end position it leaves (2 opened, 5 closed); a new direction reverses it mid-travel; stop (6)
// ends the travel where it is; reaching an end reports that end position and stopped. A blind also
// turns its slats over FullTurnMs from -90 to 90 degrees (angle on 19, a signed INT): rotate towards
// minus (10) or plus (13), stop rotating (16); feedback 11/14 rotating, 12/15 at an end, 17 stopped.
// A group's open all (0), close all (2) and stop all (4) go to every motor among its members. Only
// the channels a panel listens to are reported (a curtain has no rotation channels, a group none).
//
// A motor is driven by one responder at a time (the last connection that commanded it); when that
// connection ends, the next connection's responder picks up a motor left running.
class MotorResponder : public Responder
{
    Q_OBJECT

public:
    static constexpr int TickMs = 100;
    static constexpr int FullTravelMs = 4000;
    static constexpr int FullTurnMs = 2000;

    MotorResponder(Building &building, QObject *parent);
    ~MotorResponder() override;

    static QVector<Feedback> feedback(const Device &device);
    void respond(const Device *device, const Synchronizer::Variable &command) override;

private:
    struct Drive
    {
        int travel = 0; // -1 opening, +1 closing, 0 still
        int turn = 0;   // -1 towards minus, +1 towards plus, 0 still
        double level = 0;
        double angle = 0;
    };

    void command(const Device &device, quint32 channel);
    void move(const Device &device, int direction);
    void stopTravel(const Device &device);
    void turn(const Device &device, int direction);
    void stopTurn(const Device &device);
    void tick();
    Drive &take(const Device &device);
    void release(quint32 device);
    // Reports a channel only when its value changes.
    void set(const Device &device, quint32 channel, const Synchronizer::Value &value);
    bool flag(const Device &device, quint32 channel) const;
    int number(const Device &device, quint32 channel) const;

    QHash<quint32, Drive> m_drives;
    QTimer m_timer;
};

} // namespace Vrel::Glent::Sim
