#pragma once

#include <QThread>
#include <memory>

namespace Vrel::Glent::Media {

class VideoChannel;
class VideoDecoder;

// The thread of one camera stream. It runs its decoder until the decoder's channel is stopped, then
// deletes the decoder (in this thread, where it lives) and, once finished, itself. Threads still
// running when the application object goes are stopped and waited for, each for a bounded time.
class VideoThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int ShutdownWaitMs = 3000;

    // Takes the decoder (no parent) and moves it here.
    VideoThread(VideoDecoder *decoder, std::shared_ptr<VideoChannel> channel);
    ~VideoThread() override;

    // Threads of camera streams alive now.
    static int liveCount();

protected:
    void run() override;

private:
    static void stopAll();

    VideoDecoder *m_decoder;
    std::shared_ptr<VideoChannel> m_channel;
};

} // namespace Vrel::Glent::Media
