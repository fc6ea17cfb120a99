#pragma once

#include "Logic/Bars/IBar.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

namespace Vrel::Glent::Logic::Engineries {
class LightingObject;
}

namespace Vrel::Glent::Logic::Bars {

// The lighting side bar ("LightSideScenesBar") bound to the lighting group of the shown location:
// the bar's buttons switch all the group's lights on or off and store or recall its two scenes;
// the group's flags (all on, all off, matches scene 1 or 2) come back to the bar's update() signal.
// Several locations share the one bar: each attaches its own group while it is shown.
class LightingSideBar : public IBar
{
    Q_OBJECT

public:
    explicit LightingSideBar(Engineries::LightingObject *group, QObject *parent = nullptr);
    ~LightingSideBar() override;

    Engineries::LightingObject *group() const { return m_group; }
    bool attached() const { return !m_wiring.isEmpty(); }

signals:
    void updateButtons(bool allOn, bool allOff, bool scene1, bool scene2);

public slots:
    void attach() override;
    void detach() override;

    void On();
    void Off();
    // n = 0: scene 1, n = 1: scene 2; any other n is ignored.
    void SaveScene(int n);
    void LoadScene(int n);
    // Sends the group's flags to the bar.
    void stateChanged();

private:
    void unwire();

    QPointer<Engineries::LightingObject> m_group;
    QList<QMetaObject::Connection> m_wiring;
};

} // namespace Vrel::Glent::Logic::Bars
