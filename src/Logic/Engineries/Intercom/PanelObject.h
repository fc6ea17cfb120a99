#pragma once

#include "Logic/Engineries/Intercom/DoorPhoneObject.h"

namespace Vrel::Glent::Logic::Project {
class Panel;
}

namespace Vrel::Glent::Logic::Engineries {

// A touch panel of the installation; one of them (the settings' panel index) is the panel this
// program runs on, and its intercom account is the one registered with the intercom service.
// Panels are not drawn.
class PanelObject : public DoorPhoneObject
{
    Q_OBJECT

public:
    PanelObject(const Project::Panel &record, Synchronizer::VrexManager &companion, QObject *parent = nullptr);
    ~PanelObject() override;

    QString Type() const { return m_type; }
    QString Serial() const { return m_serial; }
    QString SipAddr() const { return m_sipAddress; }
    QString SipPass() const { return m_sipPassword; }

    // Every panel alive, in construction order.
    static const std::vector<PanelObject *> &PanelPoll();
    // The panel the settings' panel index names, or null when the index names none (negative, or
    // beyond the panels of the project).
    static PanelObject *CurrentPanel();
    static int currentPanelIndex();
    static void setCurrentPanelIndex(int index);

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private:
    QString m_type;
    QString m_serial;
    QString m_sipAddress;
    QString m_sipPassword;
};

} // namespace Vrel::Glent::Logic::Engineries
