#pragma once

#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// A motorised window covering (curtain, roller shutter, blind). The motor opens, closes and stops
// on command; the controller reports the motor states and how far the covering is closed. In
// loopback mode the object moves itself, one step every 500 ms.
class MechObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(int closenessLevel READ closenessLevel NOTIFY changed)

public:
    // Channels shared by every motor.
    enum Channel : unsigned {
        IdxOpen = 0,
        IdxOpening = 1,
        IdxOpened = 2,
        IdxClose = 3,
        IdxClosing = 4,
        IdxClosed = 5,
        IdxStop = 6,
        IdxStopped = 7,
        IdxLevel = 9,
    };
    // Loopback motion of the covering.
    enum Motion { Still = 0, Opening = 1, Closing = 2 };
    // Interval of one loopback step and the level it moves.
    static constexpr int DemoStepMs = 500;
    static constexpr int DemoLevelStep = 10;

    using EngineeringObject::EngineeringObject;
    ~MechObject() override;

    Q_INVOKABLE virtual void open() = 0;
    Q_INVOKABLE virtual void close() = 0;
    Q_INVOKABLE virtual void stop() = 0;

    // The motor runs (a channel counts only while it is valid).
    virtual bool running() const = 0;
    // End positions and the closeness level (0 fully open .. 100 fully closed).
    virtual bool isOpened() const = 0;
    virtual bool isClosed() const = 0;
    virtual int closenessLevel() const = 0;

    // One loopback step of the level: towards 0 while opening, towards 100 while closing.
    static int stepLevel(int level, int motion);

signals:
    void runningChanged();
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
