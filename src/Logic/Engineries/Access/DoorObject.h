#pragma once

#include "Logic/Engineries/Access/CardInfo.h"
#include "Logic/Engineries/Access/CardReaderObject.h"
#include "Logic/Engineries/Access/IDoorObject.h"
#include "Logic/Engineries/EngineeringObject.h"

#include <QTimer>
#include <array>

namespace Vrel::Glent::Logic::Engineries::Access {

// A door with card readers on both sides. It has no controller channels: its state changes only in
// loopback mode (a pass opens it, the close event shuts it).
class DoorObject : public EngineeringObject, public CardReaderObject, public IDoorObject
{
    Q_OBJECT
    Q_PROPERTY(bool closed READ closed NOTIFY changed)

public:
    // The further identifiers (readers, lock, sensors) are kept but not used.
    DoorObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
               const std::array<quint32, 7> &unused = {}, QObject *parent = nullptr);
    ~DoorObject() override;

    // Loopback mode: the door opens. With a controller: nothing (no channel is defined).
    void Pass() override;
    // The same, for the demo only: acts in loopback mode and nowhere else, so nothing can show a
    // door open that was never opened.
    void LoopbackPass();
    void CloseEventCallback();
    void Block() override {}
    void Unblock() override {}

    bool closed() const { return m_closed; }
    bool isValid() const override { return true; }
    CardInfo *entryCard() { return &m_entryCard; }
    CardInfo *exitCard() { return &m_exitCard; }
    const std::array<quint32, 7> &unusedIds() const { return m_unused; }

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private slots:
    void cardEventGenerator() {}

private:
    CardInfo m_entryCard;
    CardInfo m_exitCard;
    bool m_closed = true;
    bool m_second = false;
    QTimer m_timer;
    std::array<quint32, 7> m_unused;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
