#pragma once

namespace Vrel::Glent::Logic::Engineries {

// A sensor the demo alert loop can set off: fire, leakage and intrusion sensors.
class IAlert
{
public:
    virtual ~IAlert() = default;
    // The sensor reports an alarm now.
    virtual bool isTriggered() = 0;
    // The sensor may be set off (intrusion sensors only while guarded).
    virtual bool isActivated() = 0;
    // Sets the sensor off (true) or back to rest (false), as a real alarm would.
    virtual void activate(bool on) = 0;
};

} // namespace Vrel::Glent::Logic::Engineries
