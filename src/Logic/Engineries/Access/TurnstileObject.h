#pragma once

#include "Logic/Engineries/Access/IDoorObject.h"
#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Engineries::Access {

// A turnstile. No controller channels are defined for it; passing and blocking do nothing.
class TurnstileObject : public EngineeringObject, public IDoorObject
{
    Q_OBJECT

public:
    TurnstileObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                    QObject *parent = nullptr);
    ~TurnstileObject() override;

    void Pass() override {}
    void Block() override {}
    void Unblock() override {}

    bool isValid() const override { return true; }
    // Entry and exit open, neither blocked.
    bool entryOpen() const { return m_entryOpen; }
    bool exitOpen() const { return m_exitOpen; }
    bool entryBlocked() const { return m_entryBlocked; }
    bool exitBlocked() const { return m_exitBlocked; }

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private:
    bool m_entryOpen = true;
    bool m_exitOpen = true;
    bool m_entryBlocked = false;
    bool m_exitBlocked = false;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
