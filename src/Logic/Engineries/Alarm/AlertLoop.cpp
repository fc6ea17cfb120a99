/*
 * Runs the loopback demo alarm loop. One process-wide instance, owned by the application object,
 * keeps a pool of IAlert sensors. Start and stop switch a repeating timer and emit workingChanged
 * only when the working state really changes. Each tick picks one random sensor that is at rest
 * and activated and sets it off. clearAlertLoop stops the loop in any mode and forgets every
 * sensor.
 */
#include "Logic/Engineries/Alarm/AlertLoop.h"

#include "Logic/Engineries/Alarm/IAlert.h"
#include "System/CoreOptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRandomGenerator>

namespace Vrel::Glent::Logic::Engineries {

AlertLoop::AlertLoop(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlertLoop::onEventTimer);
}

AlertLoop *AlertLoop::getPool()
{
    // One loop per process, living as long as the application object.
    static AlertLoop *pool = nullptr;
    if (!pool) {
        pool = new AlertLoop(QCoreApplication::instance());
        // Resets the static pointer when the application object deletes the loop, so a later call
        // builds a new one instead of returning a dangling pointer.
        QObject::connect(pool, &QObject::destroyed, [] { pool = nullptr; });
    }
    return pool;
}

void AlertLoop::addAlertObject(IAlert *alert)
{
    // Null and already pooled sensors are ignored, so each sensor has one entry and one equal
    // chance per tick.
    if (alert && !m_pool.contains(alert))
        m_pool.append(alert);
}

void AlertLoop::removeAlertObject(IAlert *alert)
{
    m_pool.removeAll(alert);
}

void AlertLoop::startAlertLoop()
{
    if (!System::GetCoreOptions()->loopback())
        return;
    const bool was = m_working;
    m_working = true;
    m_timer.start();
    if (!was)
        emit workingChanged(true);
}

void AlertLoop::stopAlertLoop()
{
    if (!System::GetCoreOptions()->loopback())
        return;
    const bool was = m_working;
    m_working = false;
    m_timer.stop();
    stopAll();
    if (was)
        emit workingChanged(false);
}

void AlertLoop::stopAll()
{
    for (IAlert *alert : qAsConst(m_pool))
        alert->activate(false);
    qDebug() << "AlertLoop stop all";
}

void AlertLoop::clearAlertLoop()
{
    // Whatever the mode now: the sensors of the old project are about to go.
    const bool was = m_working;
    m_working = false;
    m_timer.stop();
    m_pool.clear();
    if (was)
        emit workingChanged(false);
}

void AlertLoop::onEventTimer()
{
    QVector<IAlert *> candidates;
    for (IAlert *alert : qAsConst(m_pool)) {
        if (!alert->isTriggered() && alert->isActivated())
            candidates.append(alert);
    }
    if (candidates.isEmpty()) {
        qDebug() << "AlertLoop all sensors are triggered";
        return;
    }
    const int index = int(QRandomGenerator::global()->bounded(quint32(candidates.size())));
    candidates.at(index)->activate(true);
    qDebug() << "AlertLoop start:" << index;
}

} // namespace Vrel::Glent::Logic::Engineries
