/*
 * Binds a lighting group to the shared LightSideScenesBar. attach() first drops any earlier
 * wiring, then connects the bar's four button signals to the group's actions, forwards
 * updateButtons to the bar's update signal and follows the group's changed signal, keeping each
 * connection in m_wiring. It then activates the bar and pushes the current flags. detach() and the
 * destructor disconnect the stored connections, and attached() reports whether any are held.
 */
#include "Logic/Bars/LightingSideBar.h"

#include "Logic/Engineries/Lighting/LightingObject.h"

#include <QDebug>
#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

LightingSideBar::LightingSideBar(Engineries::LightingObject *group, QObject *parent)
    : IBar(QStringLiteral("LightSideScenesBar"), parent), m_group(group)
{
}

LightingSideBar::~LightingSideBar()
{
    unwire();
}

void LightingSideBar::attach()
{
    // Attaching again (the location shown anew) wires the bar once, not twice.
    unwire();
    QObject *bar = QmlBar();
    if (!bar || !m_group)
        return;
    // A failed connect returns an invalid handle, which is logged instead of stored, so m_wiring
    // holds only live connections for unwire() to disconnect.
    const auto wire = [this](QMetaObject::Connection c, const char *what) {
        if (c)
            m_wiring.append(c);
        else
            qWarning() << "LightingSideBar: the bar has no" << what;
    };
    wire(connect(bar, SIGNAL(lightOn()), this, SLOT(On())), "lightOn()");
    wire(connect(bar, SIGNAL(lightOff()), this, SLOT(Off())), "lightOff()");
    wire(connect(bar, SIGNAL(saveScene(int)), this, SLOT(SaveScene(int))), "saveScene(int)");
    wire(connect(bar, SIGNAL(loadScene(int)), this, SLOT(LoadScene(int))), "loadScene(int)");
    wire(connect(this, SIGNAL(updateButtons(bool, bool, bool, bool)), bar, SIGNAL(update(bool, bool, bool, bool))),
         "update(bool,bool,bool,bool)");
    wire(connect(m_group.data(), &Engineries::IEngineeringObject::changed, this, &LightingSideBar::stateChanged),
         "group");
    bar->setProperty("active", QVariant(true));
    // Sends the flags at once, so the bar does not keep showing the previous group's state until
    // the next change.
    stateChanged();
}

void LightingSideBar::detach()
{
    unwire();
    IBar::detach();
}

void LightingSideBar::unwire()
{
    for (const QMetaObject::Connection &c : qAsConst(m_wiring))
        disconnect(c);
    m_wiring.clear();
}

void LightingSideBar::On()
{
    if (m_group)
        m_group->LightOn();
}

void LightingSideBar::Off()
{
    if (m_group)
        m_group->LightOff();
}

void LightingSideBar::SaveScene(int n)
{
    if (!m_group)
        return;
    if (n == 0)
        m_group->SaveScene1();
    else if (n == 1)
        m_group->SaveScene2();
}

void LightingSideBar::LoadScene(int n)
{
    if (!m_group)
        return;
    if (n == 0)
        m_group->LoadScene1();
    else if (n == 1)
        m_group->LoadScene2();
}

void LightingSideBar::stateChanged()
{
    if (m_group)
        emit updateButtons(m_group->IsAllOn(), m_group->IsAllOff(), m_group->IsMatchScene1(),
                           m_group->IsMatchScene2());
}

} // namespace Vrel::Glent::Logic::Bars
