#pragma once

#include "Logic/Bars/IBar.h"

#include <QPointer>

namespace Vrel::Glent::Logic::Engineries {
class HandlingObject;
}

namespace Vrel::Glent::Logic::Bars {

// The binding of the handling side bar (HandlingSideBar.qml): it lists the door phones of the group
// (property "doorPhones") and opens the door-phone bar of the one tapped there.
class HandlingSideBar : public IBar
{
    Q_OBJECT

public:
    static constexpr const char *ResName = "HandlingSideBar";

    explicit HandlingSideBar(Engineries::HandlingObject *group, QObject *parent = nullptr);
    ~HandlingSideBar() override;

public slots:
    void attach() override;
    void detach() override;
    void stateChanged() {}
    void showMonopoly() {}
    void showDoorPhone(const QVariant &phone);

private:
    QPointer<Engineries::HandlingObject> m_group;
};

} // namespace Vrel::Glent::Logic::Bars
