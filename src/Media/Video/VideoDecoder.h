#pragma once

#include "Media/Video/VDecStatus.h"
#include "Media/Video/VideoChannel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Vrel::Glent::Media {

// Decodes one camera stream into RGBA pictures. Lives in its own thread (VideoThread), where run()
// opens the stream, reads and decodes it, reopens a broken or unreachable stream every 3 s, sends
// an RTSP keep-alive every 20 s and gives up on any blocking call that stalls for 10 s. The viewer
// talks to it only through the shared VideoChannel (stop, pause, status, the latest picture).
class VideoDecoder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int status READ status NOTIFY statusChanged)

public:
    explicit VideoDecoder(std::shared_ptr<VideoChannel> channel, QObject *parent = nullptr);
    ~VideoDecoder() override;

    // Before the thread starts.
    void setUrl(const QString &url, const QString &codec);
    int status() const { return m_channel->status(); }

    // Thread-safe requests, carried by the channel.
    void stop();
    void pause();
    void resume();

    // The decoder thread's work: returns once stop() was called, with everything released.
    void run();

signals:
    void updateFrame(); // a new picture was published
    void statusChanged();
    void statusReported(int status); // the same, with the status it changed to
    void opened();                   // the picture size is known or changed

private:
    bool openVideo();
    void processFrame();
    bool convert(AVFrame *frame);
    void setSt(VDecStatus status);
    void failOpen(VDecStatus status, int error, bool retry);
    void release();
    bool interruptNow() const;
    static int interruptCallback(void *opaque);

    std::shared_ptr<VideoChannel> m_channel;
    QString m_url;
    QString m_codecName;
    AVFormatContext *m_input = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    int m_streamIndex = -1;
    int m_swsWidth = 0;
    int m_swsHeight = 0;
    int m_swsFormat = -1;
    QImage m_work;            // the picture being written; published whole when complete
    bool m_retry = false;     // the last failure is worth another attempt
    QElapsedTimer m_activity; // restarted at every attempt, after opening and before every read
    QElapsedTimer m_keepAlive;
};

} // namespace Vrel::Glent::Media
