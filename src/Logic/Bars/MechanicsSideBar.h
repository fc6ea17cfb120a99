#pragma once

#include "Logic/Bars/IBar.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Mechanics {
class MechanicsObject;
}

namespace Vrel::Glent::Logic::Bars {

// Binds the mechanics group of a location to the "MechanicsSideBar" of the main screen: the bar's
// buttons open (newMode 1), close (2) or stop (0, or shutterClicked()) every covering of the group,
// and the group's state (running, allOpened, allClosed, closenessLevel) is pushed into the bar's
// properties whenever a member moves.
class MechanicsSideBar : public IBar
{
    Q_OBJECT

public:
    explicit MechanicsSideBar(Engineries::Mechanics::MechanicsObject *group, QObject *parent = nullptr);
    ~MechanicsSideBar() override;

    Engineries::Mechanics::MechanicsObject *group() const { return m_group; }
    bool attached() const { return !m_connections.isEmpty(); }

public slots:
    void attach() override;
    void detach() override;
    // From the bar: 1 open all, 2 close all, 0 stop all; any other value is logged and ignored.
    void newMode(int nMode);
    void stop();
    // The group's state into the bar's properties.
    void stateChanged();

private:
    QPointer<Engineries::Mechanics::MechanicsObject> m_group;
    QVector<QMetaObject::Connection> m_connections;
};

} // namespace Vrel::Glent::Logic::Bars
