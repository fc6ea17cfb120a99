#pragma once

#include "Logic/Engineries/Alarm/IAlert.h"
#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries::Security {

// An intrusion sensor (motion detector, door or window contact). Channels: 0 command arm (BOOL
// true), 1 command disarm (BOOL true), 2 feedback guarded, 3 feedback in alarm. It alarms (event
// line and looping alarm sound) exactly when it becomes both guarded and triggered, whichever of
// the two comes last; a triggered sensor that is not guarded is quiet.
class IntruderSensorObject : public EngineeringObject, public IAlert
{
    Q_OBJECT
    Q_PROPERTY(bool guarded READ isGuarded NOTIFY changed)
    Q_PROPERTY(bool alarm READ isAlarm NOTIFY changed)

public:
    enum Channel : unsigned { IdxGuard = 0, IdxUnguard = 1, IdxGuarded = 2, IdxTriggered = 3 };

    static constexpr const char *EventKey = "barEventsEngineryIntruderSensorEventTriggered";

    IntruderSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                         QObject *parent = nullptr);
    ~IntruderSensorObject() override;

    bool isValid() const override { return m_guardValid && m_alarmValid; }
    bool isActivated() override { return m_guarded; }
    bool isTriggered() override { return m_triggered; }
    void activate(bool on) override { updateAlarm(on); }

    bool isGuarded() const { return m_guarded; }
    bool isAlarm() const { return m_triggered; }
    QString icon() const override { return QStringLiteral("qrc:/Icons/AlarmIntruder.svg"); }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

    // Arms (true) or disarms the sensor: a command to the controller, or at once in loopback mode.
    void setGuard(bool guard);
    // The sensor's guarded and triggered states as reported.
    void updateGuard(bool guard);
    void updateAlarm(bool triggered);

public slots:
    void guard() { setGuard(true); }
    void unguard() { setGuard(false); }
    // The alarm is acknowledged: its sound stops.
    void kavitate() override;

private:
    void alert();

    bool m_triggered = false;
    bool m_guarded = false;
    bool m_alarmValid = false;
    bool m_guardValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries::Security
