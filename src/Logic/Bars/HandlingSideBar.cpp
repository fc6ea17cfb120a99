/*
 * Binds a handling group to its QML side bar. attach() puts the group's door-phone members into
 * the bar's doorPhones list, connects the bar's showDoorPhone signal and makes the bar active.
 * detach() drops that connection before the base hides the bar. A tapped phone comes back as a
 * QVariant and opens that phone's call bar.
 */
#include "Logic/Bars/HandlingSideBar.h"

#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"
#include "Logic/Engineries/Intercom/HandlingObject.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

using Engineries::DoorPhoneObject;

HandlingSideBar::HandlingSideBar(Engineries::HandlingObject *group, QObject *parent)
    : IBar(QLatin1String(ResName), parent), m_group(group)
{
}

HandlingSideBar::~HandlingSideBar() = default;

void HandlingSideBar::attach()
{
    QObject *bar = QmlBar();
    if (!bar)
        return;
    QVariantList phones;
    if (m_group) {
        for (const auto &member : m_group->members()) {
            // Door phones only: panels are not called from here.
            if (member && member->engineryType() == Engineries::TypedEngineery::DoorPhone)
                phones.append(QVariant::fromValue<QObject *>(member.data()));
        }
    }
    bar->setProperty("doorPhones", phones);
    // UniqueConnection means a repeated attach() still delivers each tap once.
    connect(bar, SIGNAL(showDoorPhone(QVariant)), this, SLOT(showDoorPhone(QVariant)), Qt::UniqueConnection);
    bar->setProperty("active", true);
}

void HandlingSideBar::detach()
{
    if (QObject *bar = QmlBar())
        disconnect(bar, SIGNAL(showDoorPhone(QVariant)), this, SLOT(showDoorPhone(QVariant)));
    IBar::detach();
}

void HandlingSideBar::showDoorPhone(const QVariant &phone)
{
    // qobject_cast gives null when the variant holds no door phone, and a bar is opened only when
    // of() returns one.
    auto *doorPhone = qobject_cast<DoorPhoneObject *>(phone.value<QObject *>());
    if (auto *bar = Controls::Intercom::DoorPhoneCallBar::of(doorPhone))
        bar->open();
}

} // namespace Vrel::Glent::Logic::Bars
