#pragma once

#include "Logic/Engineries/Alarm/IAlert.h"
#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries::Security {

// What fire and leakage sensors share: one feedback channel, 0 (BOOL, the sensor is triggered).
// These sensors are always armed. Going off posts the sensor's event line and starts the alarm
// sound, which loops until the line is acknowledged (kavitate()); the sensor stays triggered until
// the controller (or the demo loop) reports it at rest. In loopback mode the demo alert loop sets
// it off.
class SensorObject : public EngineeringObject, public IAlert
{
    Q_OBJECT
    Q_PROPERTY(bool alarm READ getAlarm NOTIFY changed)

public:
    enum Channel : unsigned { IdxTriggered = 0 };

    SensorObject(qint32 type, const Project::EngineryData &record, const QString &icon,
                 const QString &eventKey, Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~SensorObject() override;

    bool isValid() const override { return m_valid; }
    bool isActivated() override { return true; }
    bool isTriggered() override { return m_triggered; }
    void activate(bool on) override;

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    QString icon() const override { return m_icon; }
    QString eventKey() const { return m_eventKey; }
    bool getAlarm() const { return m_triggered; }
    // Sets the state without an event line or a sound.
    void setAlarm(bool on);

public slots:
    // The alarm is acknowledged: its sound stops (the sensor stays triggered).
    void kavitate() override;

private:
    bool m_triggered = false;
    bool m_valid = false;
    QString m_icon;
    QString m_eventKey;
};

} // namespace Vrel::Glent::Logic::Engineries::Security
