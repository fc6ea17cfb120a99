#pragma once

#include "Synchronizer/IIntercomDirectory.h"
#include "Synchronizer/IVariableProcessor.h"

namespace Vrel::Glent::Logic::Engineries {

// The intercom link's view of the door phones and panels alive: the selected panel's account, the
// door phones to register, and the receivers of their call variables. The speaker-muted variable
// (one identifier for the service as a whole) is taken here and handed to every door phone.
class IntercomDirectory : public Synchronizer::IIntercomDirectory, public Synchronizer::IVariableProcessor
{
public:
    IntercomDirectory() = default;
    ~IntercomDirectory() = default;

    Account currentPanel() const override;
    QVector<DoorPhone> doorPhones() const override;
    void attachReceivers(Synchronizer::VrexManager &link) override;
    void ProcessVariable(const Synchronizer::Variable &variable) override;
};

} // namespace Vrel::Glent::Logic::Engineries
