/*
 * Maps the animation clock to a 0 to 1 progress and signals each change; any state change,
 * stopping included, resets progress to 0.
 */
#include "Engine/Ani/BlinkAni.h"

namespace Vrel::Glent::Engine::Ani {

void BlinkAni::updateCurrentTime(int ms)
{
    // A zero or negative duration gives a progress of 1.
    m_progress = m_duration > 0 ? float(ms) / float(m_duration) : 1.0f;
    emit progressChanged();
}

void BlinkAni::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    Q_UNUSED(newState)
    Q_UNUSED(oldState)
    m_progress = 0.0f;
    emit progressChanged();
}

} // namespace Vrel::Glent::Engine::Ani
