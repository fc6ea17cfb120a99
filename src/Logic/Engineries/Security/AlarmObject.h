#pragma once

#include "Logic/Engineries/GroupObject.h"

#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Controls::Security {
class PinpadDialog;
}

namespace Vrel::Glent::Logic::Engineries::Security {

class IntruderSensorObject;

// The alarm group: arms and disarms the building's intrusion sensors behind the PIN pad. Channels: 0
// command arm (BOOL true), 1 feedback all armed, 2 command disarm (BOOL true), 3 feedback all
// disarmed; with neither flag the building is partly armed. What a tap asks for (arm or disarm) is
// fixed when the pad opens, so a state change arriving while the pad is open cannot turn one into
// the other. In loopback mode the right PIN switches the member sensors itself and the flags follow
// from them.
class AlarmObject : public GroupObject
{
    Q_OBJECT
    Q_PROPERTY(bool guarded READ isGuarded NOTIFY changed)
    Q_PROPERTY(bool unguarded READ isUnguarded NOTIFY changed)

public:
    enum Channel : unsigned { IdxGuard = 0, IdxGuarded = 1, IdxUnguard = 2, IdxUnguarded = 3 };
    enum Pending { None = 0, Arm = 1, Disarm = 2 };

    AlarmObject(const Project::EngineryGroup &record, const Members &members, Synchronizer::VrexManager &link,
                QObject *parent = nullptr);
    ~AlarmObject() override;

    bool isGuarded() const { return m_guarded; }
    bool isUnguarded() const { return m_unguarded; }
    bool hasIntruderSensors() const { return !m_sensors.isEmpty(); }
    bool isValid() const override { return m_guardedValid && m_unguardedValid; }
    int pending() const { return m_pending; }
    Controls::Security::PinpadDialog *pinpad() const { return m_pinpad; }
    const QVector<QSharedPointer<IntruderSensorObject>> &intruderSensors() const { return m_sensors; }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    QSharedPointer<Bars::IBar> getBar() override;

public slots:
    // Asks for the PIN to arm (disarm) the building; nothing when it is armed (disarmed) already
    // or a pad is open.
    void guard();
    void unguard();
    void updateStates();
    void forceClosePinpad();

private slots:
    void pinAccepted();
    void closed();

private:
    void ask(Pending action);

    Controls::Security::PinpadDialog *m_pinpad;
    QVector<QSharedPointer<IntruderSensorObject>> m_sensors;
    int m_pending = None;
    bool m_guarded = false;
    bool m_unguarded = false;
    bool m_guardedValid = false;
    bool m_unguardedValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries::Security
