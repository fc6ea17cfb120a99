#pragma once

#include "Engine/Scene/StatusControl.h"

#include <QPointer>
#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Engine {
class VrelView;
}
namespace Vrel::Glent::Logic::Engineries {
class DoorPhoneObject;
}

namespace Vrel::Glent::Logic::Controls {

// The door-phone button of the status bar, shown when the project has door phones: lit while one of
// them rings or is in a call; a tap shows that door phone's bar (or the first door phone's).
class DoorphoneStControl : public Engine::StatusControl
{
    Q_OBJECT

public:
    static constexpr const char *Logo = "image://glent/Intercom/Doorphone.svg";

    DoorphoneStControl(const QVector<Engineries::DoorPhoneObject *> &phones, const QString &label,
                       QObject *parent = nullptr);
    // The button for the door phones alive (panels left out); null when there are none.
    static QSharedPointer<Engine::StatusControl> make(Engine::VrelView *view);

    // The door phone a tap shows: the one in a call or ringing, else the first.
    Engineries::DoorPhoneObject *target() const;

public slots:
    void clicked() override;
    void closed() override {}
    void attach() override;
    void stateChanged();

private:
    QVector<QPointer<Engineries::DoorPhoneObject>> m_phones;
};

} // namespace Vrel::Glent::Logic::Controls
