/*
 * Answers the intercom link's questions from the live object registries. The panel account comes
 * from PanelObject::CurrentPanel, and the door-phone list from DoorPhoneObject::pool, which
 * includes panels. attachReceivers subscribes the directory and the door phones to a link.
 * ProcessVariable passes each variable it gets on to every door phone alive.
 */
#include "Logic/Engineries/Intercom/IntercomDirectory.h"

#include "Logic/Engineries/Intercom/DoorPhoneObject.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Synchronizer/VrexManager.h"

#include <QPointer>

namespace Vrel::Glent::Logic::Engineries {

Synchronizer::IIntercomDirectory::Account IntercomDirectory::currentPanel() const
{
    // With no current panel, a default Account is returned.
    Account account;
    if (const PanelObject *panel = PanelObject::CurrentPanel()) {
        account.devId = panel->devId();
        account.address = panel->SipAddr();
        account.password = panel->SipPass();
    }
    return account;
}

QVector<Synchronizer::IIntercomDirectory::DoorPhone> IntercomDirectory::doorPhones() const
{
    QVector<DoorPhone> out;
    for (const DoorPhoneObject *phone : DoorPhoneObject::pool())
        out.append(DoorPhone{phone->devId(), phone->sipAddres(), phone->name()});
    return out;
}

void IntercomDirectory::attachReceivers(Synchronizer::VrexManager &link)
{
    // Unregistering first means a second attach does not register the directory twice.
    link.UnregisterEngObject(this);
    link.RegisterEngObject(DoorPhoneObject::SpeakerMutedId, this);
    for (DoorPhoneObject *phone : DoorPhoneObject::pool()) {
        // Only door phones bound to this very link re-register; phones on other links are left
        // alone.
        if (&phone->link() == &link)
            phone->listenCompanion();
    }
}

void IntercomDirectory::ProcessVariable(const Synchronizer::Variable &variable)
{
    // A receiver may drop door phones (a reload): walk a guarded copy.
    QVector<QPointer<DoorPhoneObject>> phones;
    for (DoorPhoneObject *phone : DoorPhoneObject::pool())
        phones.append(phone);
    for (const QPointer<DoorPhoneObject> &phone : phones) {
        // A QPointer becomes null once its door phone is destroyed, so phones deleted during the
        // walk are skipped.
        if (phone)
            phone->ProcessVariable(variable);
    }
}

} // namespace Vrel::Glent::Logic::Engineries
