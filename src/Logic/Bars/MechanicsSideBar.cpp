/*
 * Binds a mechanics group to the MechanicsSideBar. The bar's newMode and shutterClicked signals
 * become stop, open or close calls on the group, and the group's changed signal refreshes four bar
 * properties. attach() connects once, activates the bar and pushes the current state; detach()
 * disconnects and clears the list before the base hides the bar.
 */
#include "Logic/Bars/MechanicsSideBar.h"

#include "Logic/Engineries/Mechanics/MechanicsObject.h"

#include <QDebug>
#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

using Engineries::Mechanics::MechanicsObject;

MechanicsSideBar::MechanicsSideBar(MechanicsObject *group, QObject *parent)
    : IBar(QStringLiteral("MechanicsSideBar"), parent), m_group(group)
{
}

MechanicsSideBar::~MechanicsSideBar()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
}

void MechanicsSideBar::attach()
{
    QObject *bar = QmlBar();
    if (!bar || !m_group)
        return;
    // Connections are made only while none are held, so attaching again while still attached does
    // not double each button press.
    if (m_connections.isEmpty()) {
        m_connections << connect(bar, SIGNAL(newMode(int)), this, SLOT(newMode(int)))
                      << connect(bar, SIGNAL(shutterClicked()), this, SLOT(stop()))
                      << connect(m_group.data(), &MechanicsObject::changed, this, &MechanicsSideBar::stateChanged);
    }
    bar->setProperty("active", QVariant(true));
    stateChanged();
}

void MechanicsSideBar::detach()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    // Clearing the list lets the next attach() connect afresh and makes attached() report false.
    m_connections.clear();
    IBar::detach();
}

void MechanicsSideBar::newMode(int nMode)
{
    if (!m_group)
        return;
    switch (nMode) {
    case 0:
        m_group->stop();
        break;
    case 1:
        m_group->open();
        break;
    case 2:
        m_group->close();
        break;
    default:
        qDebug() << "MechanicsSideBar::newMode() undefined mode:" << nMode;
        break;
    }
}

void MechanicsSideBar::stop()
{
    if (m_group)
        m_group->stop();
}

void MechanicsSideBar::stateChanged()
{
    QObject *bar = QmlBar();
    if (!bar || !m_group)
        return;
    bar->setProperty("running", m_group->running());
    bar->setProperty("allOpened", m_group->allOpened());
    bar->setProperty("allClosed", m_group->allClosed());
    bar->setProperty("closenessLevel", m_group->closenessLevel());
}

} // namespace Vrel::Glent::Logic::Bars
