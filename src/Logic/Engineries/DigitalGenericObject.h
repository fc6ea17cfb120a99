#pragma once

#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries {

// A device with one on/off state. Channels: 0 command "off" (BOOL true), 1 command "on" (BOOL true),
// 2 feedback state (BOOL, true = on).
class DigitalGenericObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(bool state READ state NOTIFY changed)

public:
    enum Channel : unsigned { IdxOff = 0, IdxOn = 1, IdxState = 2 };

    DigitalGenericObject(qint32 type, const Project::EngineryData &record, Synchronizer::VrexManager &link,
                         QObject *parent = nullptr);
    ~DigitalGenericObject() override;

    bool state() const { return m_state; }
    // With the controller: sends the command and waits for its feedback. In loopback mode: takes the
    // state at once.
    Q_INVOKABLE virtual void setState(bool on);

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    bool isValid() const override { return m_stateValid; }

protected:
    bool m_state = false;
    bool m_stateValid = true;
};

} // namespace Vrel::Glent::Logic::Engineries
