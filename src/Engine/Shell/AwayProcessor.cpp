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

void AwayProcessor::timeout()
{
    if (m_locked)
        return;
    m_away = true;
    m_timer.stop();
    emit away();
}

} // namespace Vrel::Glent::Engine
