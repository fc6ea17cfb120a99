#pragma once

#include "Media/Video/VDecStatus.h"

#include <QImage>
#include <QMutex>
#include <QWaitCondition>
#include <atomic>

namespace Vrel::Glent::Media {

// What a viewer and its decoder thread share, and the only place where they meet: the stop and
// pause requests, the decoder's status, and the latest whole picture. The decoder publishes a
// finished picture; the viewer takes its own reference during the scene-graph synchronisation, so
// the render step never sees a picture that is being written or freed. Held by both sides through
// a shared pointer: either may go first.
class VideoChannel
{
public:
    // Ends the pipeline: blocking calls of the video library give up, waits end.
    void requestStop();
    bool stopRequested() const { return m_stop.load(); }

    void setPaused(bool paused);
    bool paused() const { return m_paused.load(); }
    // Decoder side: blocks while paused (until resumed or stopped); true when it did wait.
    bool waitWhilePaused();
    // Decoder side: sleeps up to ms milliseconds (forever when negative); a stop or resume wakes it.
    void sleepFor(qint64 ms);

    void setStatus(VDecStatus status) { m_status.store(status); }
    VDecStatus status() const { return VDecStatus(m_status.load()); }

    // Decoder side: the picture becomes the one shown.
    void publish(const QImage &frame);
    // The latest picture and its serial number (0 before the first).
    QImage frame(quint64 *serial = nullptr) const;
    QSize frameSize() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_status{VDEC_STOPPED};
    QImage m_frame;
    quint64 m_serial = 0;
};

} // namespace Vrel::Glent::Media
