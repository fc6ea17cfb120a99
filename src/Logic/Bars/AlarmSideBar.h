#pragma once

#include "Logic/Bars/IBar.h"

#include <QPointer>

namespace Vrel::Glent::Logic::Engineries::Security {
class AlarmObject;
}

namespace Vrel::Glent::Logic::Bars {

// The alarm group's side bar (AlarmSideBar.qml): its arm and disarm buttons ask the group for the
// PIN pad; the group's flags come back as updateButtons(guarded, unguarded).
class AlarmSideBar : public IBar
{
    Q_OBJECT

public:
    explicit AlarmSideBar(Engineries::Security::AlarmObject *group, QObject *parent = nullptr);
    ~AlarmSideBar() override;

signals:
    void updateButtons(bool guarded, bool unguarded);

public slots:
    void attach() override;
    void detach() override;
    void stateChanged();
    void guard();
    void unguard();

private:
    QPointer<Engineries::Security::AlarmObject> m_group;
    bool m_attached = false;
};

} // namespace Vrel::Glent::Logic::Bars
