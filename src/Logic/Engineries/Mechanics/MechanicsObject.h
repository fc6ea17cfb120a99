#pragma once

#include "Logic/Engineries/GroupObject.h"

#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

class MechObject;

// The mechanics group: opens, closes or stops every covering of the group at once. With the
// controller it sends open all (0), close all (2) or stop all (4), BOOL true, and registers 1, 3 and
// 5 without reading them; in loopback mode it commands its member motors itself. Members that are
// not motors are left out.
class MechanicsObject : public GroupObject
{
    Q_OBJECT

public:
    enum Channel : unsigned { IdxOpenAll = 0, IdxCloseAll = 2, IdxStopAll = 4 };

    MechanicsObject(const Project::EngineryGroup &record, const Members &members,
                    Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~MechanicsObject() override;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void stop();

    bool isValid() const override { return true; }
    // The motors the group drives in loopback mode.
    const QVector<QSharedPointer<MechObject>> &motors() const { return m_motors; }

    // The side bar comes with the side-bar bindings; until then the group shows none.
    QSharedPointer<Bars::IBar> getBar() override;

private:
    QVector<QSharedPointer<MechObject>> m_motors;
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
