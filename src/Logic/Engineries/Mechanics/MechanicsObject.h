#pragma once

#include "Logic/Engineries/GroupObject.h"

#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

class MechObject;

// The mechanics group: opens, closes or stops every covering of the group at once. With the
// controller it sends open all (0), close all (2) or stop all (4), BOOL true, and registers 1, 3 and
// 5 without reading them; in loopback mode it commands its member motors itself. Members that are
// not motors are left out. The group's state (whether a motor runs, whether all are open or all
// closed, the mean closeness) is read from its motors in either mode, and changed() follows theirs.
class MechanicsObject : public GroupObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool allOpened READ allOpened NOTIFY changed)
    Q_PROPERTY(bool allClosed READ allClosed NOTIFY changed)
    Q_PROPERTY(int closenessLevel READ closenessLevel NOTIFY changed)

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

    // Summary of the member motors: a motor runs; every valid motor is fully open / fully closed
    // (false when none is valid); the mean closeness of the valid motors (0 when none).
    bool running() const;
    bool allOpened() const;
    bool allClosed() const;
    int closenessLevel() const;

    // A new binding of the group to the mechanics side bar.
    QSharedPointer<Bars::IBar> getBar() override;

private:
    QVector<QSharedPointer<MechObject>> m_motors;
    // Every member motor, in both modes, for the summary.
    QVector<QSharedPointer<MechObject>> m_watched;
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
