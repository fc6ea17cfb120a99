#pragma once

#include "Engine/Shell/SideBars/EngGroupStates.h"

#include <QList>
#include <QQmlListProperty>
#include <QString>

namespace Vrel::Glent::Logic::Controls {
class IEngineeringControl3D;
}

namespace Vrel::Glent::Engine {

// One side bar of the main screen, bound to one equipment group: its current width state, its side
// of the screen, the highest state a swipe may ask for, and the scene controls of its group on the
// shown location, which follow the bar's state changes.
class EngineryGroup : public EngGroupStates
{
    Q_OBJECT
    Q_PROPERTY(int nState READ nState WRITE setNState NOTIFY nStateChanged)
    Q_PROPERTY(int nGroup READ nGroup WRITE setNGroup NOTIFY nGroupChanged)
    Q_PROPERTY(int maxState READ maxState WRITE setMaxState NOTIFY maxStateChanged)
    Q_PROPERTY(QString side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(QQmlListProperty<Vrel::Glent::Logic::Controls::IEngineeringControl3D> controls READ controls)

public:
    explicit EngineryGroup(QQuickItem *parent = nullptr);

    int nState() const { return m_nState; }
    // Stores the state and always notifies; the exclusive state hands the monopoly to the controls.
    void setNState(int state);
    int nGroup() const { return m_nGroup; }
    void setNGroup(int group);
    int maxState() const { return m_maxState; }
    void setMaxState(int state);
    QString side() const { return m_side; }
    void setSide(const QString &side);

    // The group's controls in the models shown on the current location (read anew on every call).
    QList<Logic::Controls::IEngineeringControl3D *> groupControls() const;
    QQmlListProperty<Logic::Controls::IEngineeringControl3D> controls();

    // Tells every control of the group that its group is the exclusive one.
    void setMonopoly();

signals:
    void nStateChanged();
    void nGroupChanged();
    void maxStateChanged();
    void sideChanged();
    void askNewState(Vrel::Glent::Engine::EngineryGroup *group, int state);

public slots:
    // The bar moves from one state towards another: the controls and the dashboard follow.
    void progressState(int from, int to, float progress);

private:
    QQuickItem *widgetsArea();

    int m_nState = HIDDEN;
    int m_nGroup = -2;
    int m_maxState = EXCLUSIVE;
    QString m_side = QStringLiteral("left");
    QList<Logic::Controls::IEngineeringControl3D *> m_controls;
    QPointer<QQuickItem> m_widgetsArea;
    bool m_widgetsAreaLooked = false;
};

} // namespace Vrel::Glent::Engine
