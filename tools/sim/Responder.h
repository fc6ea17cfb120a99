#pragma once

#include "Device.h"
#include "Synchronizer/Variable.h"

#include <QObject>
#include <functional>

namespace Vrel::Glent::Sim {

class Building;

// What the controller does when a command arrives. Each equipment family is one class (see
// Responders.cpp); a connection creates the responders it needs and offers each command to the
// one that owns the device's kind.
//
// A responder changes the building through report(), at once or later from its own timers (after(),
// or QTimer children for a drive that travels step by step, started from a command or from the
// constructor for a device that changes by itself). The building keeps the change and reports it to
// every connected panel. A responder lives as long as its connection: deleting it stops its timers. The
// device table can be replaced by a new project while a responder lives, so keep device identifiers, never
// Device pointers, across timers.
class Responder : public QObject
{
    Q_OBJECT

public:
    Responder(Building &building, QObject *parent);

    // Acts on `command`. `device` is the project device it addresses: never null for a family's
    // responder, null for the echo responder when the identifier belongs to no device.
    virtual void respond(const Device *device, const Synchronizer::Variable &command) = 0;

protected:
    // A new state of a channel, reported after the answer delay of the options (if any).
    void report(const Synchronizer::Variable &variable);
    void report(const Device &device, quint32 channel, const Synchronizer::Value &value);
    // Runs `action` after `ms` milliseconds, unless the responder is gone by then.
    void after(int ms, std::function<void()> action);
    // A command this responder cannot follow: printed on standard error, nothing changes.
    void refuse(const Synchronizer::Variable &command, const QString &reason) const;

    Building &building() const { return m_building; }

private:
    Building &m_building;
};

} // namespace Vrel::Glent::Sim
