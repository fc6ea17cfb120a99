// Camera start-up and decode cost on loopback streams: for RTSP MJPEG (GStreamer) and MJPEG over HTTP,
// the median time from starting a decoder to its first picture over several starts, the CPU time of
// the process per decoded 640x480 picture over a few seconds of playing, and the median wall time of
// `ffmpeg -i URL -frames:v 1` on the same stream. Goal: first picture within 500 ms and no slower
// than the ffmpeg command. Prints one JSON line last.
#include "Media/Video/VideoChannel.h"
#include "Media/Video/VideoDecoder.h"
#include "Media/Video/VideoThread.h"
#include "VideoPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <sys/resource.h>

using namespace Vrel::Glent::Media;

namespace {

constexpr int Starts = 5;

double median(QVector<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Pipeline
{
    std::shared_ptr<VideoChannel> channel = std::make_shared<VideoChannel>();
    VideoDecoder *decoder = nullptr;
    int frames = 0;
    int target = 0;
    QEventLoop *waiting = nullptr;

    explicit Pipeline(const QString &url, const QString &codec)
    {
        decoder = new VideoDecoder(channel);
        decoder->setUrl(url, codec);
        QObject::connect(
            decoder, &VideoDecoder::updateFrame, qApp,
            [this] {
                if (++frames >= target && waiting)
                    waiting->quit();
            },
            Qt::QueuedConnection);
        (new VideoThread(decoder, channel))->start();
    }
    ~Pipeline()
    {
        channel->requestStop();
        QElapsedTimer t;
        t.start();
        while (VideoThread::liveCount() > 0 && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Sleeps in an event loop (no polling, so the CPU measured is the decoder's).
    bool waitFrames(int n, int timeoutMs = 20000)
    {
        if (frames >= n)
            return true;
        QEventLoop loop;
        target = n;
        waiting = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        waiting = nullptr;
        return frames >= n;
    }
};

double ffmpegFirstFrameMs(const QString &url)
{
    QElapsedTimer t;
    t.start();
    QProcess ffmpeg;
    QStringList args{"-loglevel", "error"};
    if (url.startsWith(QLatin1String("rtsp:")))
        args << "-rtsp_transport"
             << "tcp";
    args << "-i" << url << "-frames:v"
         << "1"
         << "-f"
         << "null"
         << "-";
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return -1;
    return t.elapsed();
}

QJsonObject measure(VideoPeer::Kind kind, const QString &name, const QString &codec)
{
    VideoPeer peer(kind);
    QJsonObject out;
    if (!peer.start()) {
        out["error"] = "peer did not start";
        return out;
    }
    const QString url = peer.url();
    QVector<double> firsts;
    QVector<double> ffmpegs;
    for (int i = 0; i < Starts; ++i) {
        QElapsedTimer t;
        t.start();
        Pipeline p(url, codec);
        if (p.waitFrames(1))
            firsts.append(t.elapsed());
        ffmpegs.append(ffmpegFirstFrameMs(url));
    }
    // CPU per picture: a few seconds of playing at the source's 10 pictures per second.
    Pipeline p(url, codec);
    p.waitFrames(3);
    const int before = p.frames;
    const double cpu0 = cpuSeconds();
    p.waitFrames(before + 40, 30000);
    const double cpu = cpuSeconds() - cpu0;
    const int decoded = p.frames - before;
    out["first_frame_ms"] = median(firsts);
    out["ffmpeg_first_frame_ms"] = median(ffmpegs);
    out["cpu_ms_per_frame"] = decoded > 0 ? cpu * 1000.0 / decoded : -1;
    out["frames"] = decoded;
    qInfo().noquote() << name << "first picture" << median(firsts) << "ms (ffmpeg" << median(ffmpegs)
                      << "ms), CPU" << out["cpu_ms_per_frame"].toDouble() << "ms per 640x480 picture";
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QJsonObject result;
    result["bench"] = "camera";
    result["rtsp_mjpeg"] = measure(VideoPeer::Rtsp, "RTSP MJPEG", "Auto");
    result["http_mjpeg"] = measure(VideoPeer::Mjpeg, "HTTP MJPEG", "MJPEG");
    bool ok = true;
    for (const char *key : {"rtsp_mjpeg", "http_mjpeg"}) {
        const QJsonObject o = result[key].toObject();
        const double first = o["first_frame_ms"].toDouble(-1);
        ok = ok && first >= 0 && first <= 500 && first <= o["ffmpeg_first_frame_ms"].toDouble();
    }
    result["goal_met"] = ok;
    printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
