/*
 * Every request changes its flag under the mutex and wakes all waiters, so a decoder blocked in
 * waitWhilePaused() or sleepFor() sees a stop or resume at once. The picture and its serial change
 * together under the same mutex.
 */
#include "Media/Video/VideoChannel.h"

#include <QMutexLocker>

namespace Vrel::Glent::Media {

void VideoChannel::requestStop()
{
    QMutexLocker lock(&m_mutex);
    m_stop.store(true);
    m_wake.wakeAll();
}

void VideoChannel::setPaused(bool paused)
{
    QMutexLocker lock(&m_mutex);
    m_paused.store(paused);
    m_wake.wakeAll();
}

bool VideoChannel::waitWhilePaused()
{
    QMutexLocker lock(&m_mutex);
    if (!m_paused.load() || m_stop.load())
        return false;
    // The loop absorbs spurious wake-ups, and wake-ups from a setPaused(true) that only repeats
    // the state.
    while (m_paused.load() && !m_stop.load())
        m_wake.wait(&m_mutex);
    return true;
}

void VideoChannel::sleepFor(qint64 ms)
{
    QMutexLocker lock(&m_mutex);
    // Checked under the mutex that requestStop() also holds, and the wait releases it atomically,
    // so a stop issued just before is not slept through.
    if (m_stop.load())
        return;
    if (ms < 0)
        m_wake.wait(&m_mutex);
    else
        m_wake.wait(&m_mutex, QDeadlineTimer(ms));
}

void VideoChannel::publish(const QImage &frame)
{
    QMutexLocker lock(&m_mutex);
    m_frame = frame;
    ++m_serial;
}

QImage VideoChannel::frame(quint64 *serial) const
{
    QMutexLocker lock(&m_mutex);
    if (serial)
        *serial = m_serial;
    return m_frame;
}

QSize VideoChannel::frameSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_frame.size();
}

} // namespace Vrel::Glent::Media
