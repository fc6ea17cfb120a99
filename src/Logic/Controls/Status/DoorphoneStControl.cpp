/*
 * A status-bar button over the project's door phones. The constructor keeps guarded pointers and
 * subscribes to each phone's state changes. stateChanged lights the button while any phone is
 * Connected or Ringing. A click opens the call bar of target(), then refreshes the lit state.
 */
#include "Logic/Controls/Status/DoorphoneStControl.h"

#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"

namespace Vrel::Glent::Logic::Controls {

using Engineries::DoorPhoneObject;

DoorphoneStControl::DoorphoneStControl(const QVector<DoorPhoneObject *> &phones, const QString &label,
                                       QObject *parent)
    : Engine::StatusControl(parent)
{
    setLogo(QString::fromLatin1(Logo));
    setLabel(label);
    for (DoorPhoneObject *phone : phones) {
        m_phones.append(phone);
        connect(phone, &DoorPhoneObject::stateChanged, this, &DoorphoneStControl::stateChanged);
    }
    stateChanged();
}

QSharedPointer<Engine::StatusControl> DoorphoneStControl::make(Engine::VrelView *view)
{
    QVector<DoorPhoneObject *> phones;
    for (DoorPhoneObject *phone : DoorPhoneObject::pool()) {
        // Only objects of type DoorPhone count. An empty result returns a null pointer, so no
        // button is made.
        if (phone->engineryType() == DoorPhoneObject::DoorPhone)
            phones.append(phone);
    }
    if (phones.isEmpty())
        return {};
    const QString label = view ? view->langString("barDoorPhoneTitle") : QStringLiteral("Door phone");
    return QSharedPointer<DoorphoneStControl>::create(phones, label);
}

DoorPhoneObject *DoorphoneStControl::target() const
{
    DoorPhoneObject *first = nullptr;
    // Phones destroyed since construction leave null guarded pointers and are skipped; with none
    // left, target() returns null.
    for (const QPointer<DoorPhoneObject> &phone : m_phones) {
        if (!phone)
            continue;
        if (phone->getState() == DoorPhoneObject::Connected || phone->getState() == DoorPhoneObject::Ringing)
            return phone;
        if (!first)
            first = phone;
    }
    return first;
}

void DoorphoneStControl::attach()
{
    stateChanged();
}

void DoorphoneStControl::stateChanged()
{
    bool calling = false;
    for (const QPointer<DoorPhoneObject> &phone : m_phones) {
        if (phone && (phone->getState() == DoorPhoneObject::Connected ||
                      phone->getState() == DoorPhoneObject::Ringing))
            calling = true;
    }
    setActive(calling);
}

void DoorphoneStControl::clicked()
{
    // When of() yields no bar, nothing opens, but the lit state is still refreshed.
    if (auto *bar = Intercom::DoorPhoneCallBar::of(target()))
        bar->open();
    stateChanged();
}

} // namespace Vrel::Glent::Logic::Controls
