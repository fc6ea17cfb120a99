/*
 * A timer started from the configured AwayTimeout fires repeatedly. A time-out while unlocked
 * marks the panel away, stops the timer and emits away(). The next update() then emits back() and
 * restarts the count.
 */
#include "Engine/Shell/AwayProcessor.h"

#include "System/CoreOptions.h"

namespace Vrel::Glent::Engine {

AwayProcessor::AwayProcessor(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(int(GetCoreOptions()->AwayTimeout()));
    connect(&m_timer, &QTimer::timeout, this, &AwayProcessor::timeout);
    m_timer.start();
}

void AwayProcessor::setTimeout(int ms)
{
    m_timer.setInterval(ms);
    // While away, the timer stays stopped; the new interval only takes effect at the next
    // update().
    if (!m_away)
        m_timer.start();
}

void AwayProcessor::update()
{
    if (m_away)
        emit back();
    m_away = false;
    m_timer.start();
}

void AwayProcessor::lock(bool locked)
{
    m_locked = locked;
}

void AwayProcessor::hold(QObject *holder)
{
    if (!holder || m_holders.contains(holder))
        return;
    m_holders.insert(holder);
    // destroyed() removes the holder, so a bar deleted while open stops holding.
    connect(holder, &QObject::destroyed, this, &AwayProcessor::forget);
}

void AwayProcessor::release(QObject *holder)
{
    if (!holder || !m_holders.remove(holder))
        return;
    disconnect(holder, &QObject::destroyed, this, &AwayProcessor::forget);
}

void AwayProcessor::forget(QObject *holder)
{
    m_holders.remove(holder);
}

void AwayProcessor::timeout()
{
    // A time-out while locked leaves the timer running, so the check repeats every interval until
    // nothing holds it.
    if (isLocked())
        return;
    m_away = true;
    m_timer.stop();
    emit away();
}

} // namespace Vrel::Glent::Engine
