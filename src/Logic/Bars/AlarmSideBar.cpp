/*
 * Connects an alarm group to its QML side bar. attach wires the bar's guard and unguard signals to
 * the group, relays the group's changes as updateButtons and pushes the state once. detach removes
 * those connections in both directions before the base detach. Every call to the group is skipped
 * once the group is destroyed.
 */
#include "Logic/Bars/AlarmSideBar.h"

#include "Logic/Engineries/Security/AlarmObject.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

using Engineries::Security::AlarmObject;

AlarmSideBar::AlarmSideBar(AlarmObject *group, QObject *parent)
    : IBar(QStringLiteral("AlarmSideBar"), parent), m_group(group)
{
}

AlarmSideBar::~AlarmSideBar()
{
    // Only an attached binding is unwired here; an unattached one is left as it is.
    if (m_attached)
        detach();
}

void AlarmSideBar::attach()
{
    QObject *bar = QmlBar();
    // The flag stops a second attach from doubling every connection.
    if (!bar || !m_group || m_attached)
        return;
    m_attached = true;
    connect(m_group, &AlarmObject::changed, this, &AlarmSideBar::stateChanged);
    connect(bar, SIGNAL(guard()), this, SLOT(guard()));
    connect(bar, SIGNAL(unguard()), this, SLOT(unguard()));
    connect(this, SIGNAL(updateButtons(bool, bool)), bar, SIGNAL(updateButtons(bool, bool)));
    bar->setProperty("hasIntruderSensors", m_group->hasIntruderSensors());
    bar->setProperty("active", true);
    stateChanged();
}

void AlarmSideBar::detach()
{
    if (m_attached) {
        m_attached = false;
        if (m_group)
            disconnect(m_group, nullptr, this, nullptr);
        if (QObject *bar = QmlBar()) {
            disconnect(bar, nullptr, this, nullptr);
            disconnect(this, nullptr, bar, nullptr);
        }
    }
    IBar::detach();
}

void AlarmSideBar::stateChanged()
{
    if (m_group)
        emit updateButtons(m_group->isGuarded(), m_group->isUnguarded());
}

void AlarmSideBar::guard()
{
    if (m_group)
        m_group->guard();
}

void AlarmSideBar::unguard()
{
    if (m_group)
        m_group->unguard();
}

} // namespace Vrel::Glent::Logic::Bars
