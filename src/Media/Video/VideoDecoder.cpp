/*
 * Runs one camera stream in the decoder thread. run() calls openVideo(), then calls processFrame()
 * while playing. After a retryable failure it reopens once the retry interval since m_activity's
 * last restart has passed; otherwise it sleeps on the channel. Each failing stage of opening goes
 * through failOpen(), which releases everything and records whether another attempt is worth it.
 * setSt() publishes status changes unless a stop was requested. Decoded pictures are converted to
 * RGBA in m_work and published whole on the channel. Blocking library calls poll
 * interruptCallback(), which asks DecoderPolicy whether to give up, given the status, the idle
 * time and the stop flag.
 */
#include "Media/Video/VideoDecoder.h"

#include "Media/Video/DecoderPolicy.h"
#include "Media/Video/StreamAddress.h"
#include "Media/Video/VideoGeometry.h"
#include "Media/Video/VideoLibrary.h"
#include "Media/Video/VideoLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Vrel::Glent::Media {

namespace {

// The full-range JPEG formats are deprecated for conversion: their plain twins plus a full-range flag.
AVPixelFormat plainFormat(int format, bool *fullRange)
{
    *fullRange = true;
    // The flag is set before the switch and cleared only in the default case. YUVJ420P gives
    // YUV420P with true; any other format comes back unchanged with false.
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
        return AV_PIX_FMT_YUV411P;
    default:
        *fullRange = false;
        return AVPixelFormat(format);
    }
}

} // namespace

VideoDecoder::VideoDecoder(std::shared_ptr<VideoChannel> channel, QObject *parent)
    : QObject(parent), m_channel(std::move(channel))
{
    // Both timers start here, so interruptNow() and the keep-alive check have a started timer
    // before the first open.
    VideoLibrary::init();
    m_activity.start();
    m_keepAlive.start();
}

VideoDecoder::~VideoDecoder()
{
    // Each free in release() resets its pointer, so running it again after run() already did does
    // nothing further.
    release();
}

void VideoDecoder::setUrl(const QString &url, const QString &codec)
{
    m_url = url;
    m_codecName = codec;
}

void VideoDecoder::stop()
{
    // The status is set first; once requestStop() has run, setSt() leaves it untouched.
    m_channel->setStatus(VDEC_STOPPED);
    m_channel->requestStop();
}

void VideoDecoder::pause()
{
    m_channel->setPaused(true);
}

void VideoDecoder::resume()
{
    m_channel->setPaused(false);
}

void VideoDecoder::run()
{
    openVideo();
    while (!m_channel->stopRequested()) {
        // A pause that really waited goes back to the loop head, so the stop flag is checked again
        // before any work.
        if (m_channel->waitWhilePaused())
            continue;
        if (m_channel->status() == VDEC_PLAYING) {
            processFrame();
        } else if (m_retry) {
            // The retry interval counts from m_activity's last restart: the attempt in
            // openVideo(), or the break in processFrame(). Were the interval 3000 ms with 1200 ms
            // elapsed, it sleeps 1800 ms, unless a stop or resume wakes it early.
            const qint64 left = DecoderPolicy::RetryIntervalMs - m_activity.elapsed();
            if (left > 0)
                m_channel->sleepFor(left);
            else
                openVideo();
        } else {
            m_channel->sleepFor(-1); // a final error: nothing to do until the viewer lets go
        }
    }
    // Frees whatever is still open before VideoThread deletes this decoder.
    release();
}

void VideoDecoder::setSt(VDecStatus status)
{
    if (m_channel->stopRequested())
        return; // the viewer has let go: the stopped status stays
    // Only a real change emits, so repeated failures of the same kind send no further signals.
    if (m_channel->status() != status) {
        m_channel->setStatus(status);
        emit statusChanged();
        emit statusReported(status);
    }
    // A broken stream drops its contexts at once; run() later reopens from scratch.
    if (status == VDEC_ERROR_CORRUPTED)
        release();
}

void VideoDecoder::failOpen(VDecStatus status, int error, bool retry)
{
    // No warning once the viewer has let go, since an open interrupted by the stop is expected.
    // The contexts are released before the status changes.
    if (!m_channel->stopRequested())
        qCWarning(lcVideo).noquote() << "camera" << StreamAddress::redacted(m_url) << "failed:"
                                     << (error ? VideoLibrary::errorText(error) : QStringLiteral("no video"));
    release();
    m_retry = retry;
    setSt(status);
}

bool VideoDecoder::openVideo()
{
    // Each attempt starts from nothing. Restarting m_activity gives this attempt its own stall
    // budget and times the next retry from here.
    release();
    m_activity.restart();
    m_retry = false;
    setSt(VDEC_OPENING);

    QString reason;
    if (!StreamAddress::accepted(m_url, &reason)) {
        qCWarning(lcVideo).noquote() << "camera address refused:" << reason;
        setSt(VDEC_ERROR_URL);
        return false; // an address that is not allowed stays refused
    }

    // An empty demuxer name lets the library probe the format itself.
    const QByteArray demuxer = StreamAddress::demuxerFor(m_url, m_codecName);
    const AVInputFormat *format = demuxer.isEmpty() ? nullptr : av_find_input_format(demuxer.constData());

    AVDictionary *options = nullptr;
    // RTSP goes over TCP. The whitelist limits which protocols the URL may open. The two probe
    // options repeat the context fields set below; analyzeduration is in microseconds.
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    av_dict_set(&options, "protocol_whitelist", StreamAddress::protocolWhitelist(), 0);
    av_dict_set(&options, "fpsprobesize", "0", 0);
    av_dict_set(&options, "analyzeduration", "50000", 0);

    m_input = avformat_alloc_context();
    if (!m_input) {
        av_dict_free(&options);
        failOpen(VDEC_ERROR_INTERNAL, AVERROR(ENOMEM), false);
        return false;
    }
    // The callback is polled during blocking library calls with this decoder as opaque; release(),
    // called from the destructor, closes m_input first.
    m_input->interrupt_callback.callback = &VideoDecoder::interruptCallback;
    m_input->interrupt_callback.opaque = this;
    m_input->fps_probe_size = 0; // a frame rate is not needed; probing it costs seconds on RTSP
    m_input->max_analyze_duration = 50000;

    const QByteArray url = m_url.toUtf8();
    // The library takes the options it recognises out of the dictionary; the rest is freed right
    // after.
    int r = avformat_open_input(&m_input, url.constData(), format, &options);
    av_dict_free(&options);
    if (r < 0) {
        m_input = nullptr; // freed by the library on failure
        failOpen(VDEC_ERROR_URL, r, true);
        return false;
    }

    m_activity.restart();
    // A forced camera demuxer names its video codec in the header; the picture size comes with the
    // first decoded picture. Analysing such a stream would read megabytes (seconds of video) first.
    const bool known = format && m_input->nb_streams > 0 &&
                       m_input->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                       m_input->streams[0]->codecpar->codec_id != AV_CODEC_ID_NONE;
    if (!known) {
        r = avformat_find_stream_info(m_input, nullptr);
        if (r < 0) {
            // Retried only when VideoLibrary::isNetworkError() accepts the code; other analysis
            // failures are final.
            failOpen(VDEC_ERROR_STREAM, r, VideoLibrary::isNetworkError(r));
            return false;
        }
    }

    m_streamIndex = -1;
    // The first video stream is used; packets of all other streams are dropped in processFrame().
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        if (m_input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_streamIndex = int(i);
            break;
        }
    }
    if (m_streamIndex < 0) {
        failOpen(VDEC_ERROR_STREAM, 0, false);
        return false;
    }

    const AVCodecParameters *par = m_input->streams[m_streamIndex]->codecpar;
    // A size of 0 by 0 passes here because a forced demuxer learns it only from the first picture,
    // which convert() checks.
    if ((par->width || par->height) && !VideoGeometry::acceptable(par->width, par->height)) {
        qCWarning(lcVideo) << "camera picture size refused:" << par->width << "x" << par->height;
        failOpen(VDEC_ERROR_STREAM, 0, false);
        return false;
    }
    const AVCodec *codec = avcodec_find_decoder(par->codec_id);
    m_codec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_codec || avcodec_parameters_to_context(m_codec, par) < 0 ||
        avcodec_open2(m_codec, codec, nullptr) < 0) {
        failOpen(VDEC_ERROR_CODEC, 0, false);
        return false;
    }

    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet) {
        failOpen(VDEC_ERROR_INTERNAL, AVERROR(ENOMEM), false);
        return false;
    }

    qCDebug(lcVideo).noquote() << "camera" << StreamAddress::redacted(m_url) << "open,"
                               << avcodec_get_name(par->codec_id);
    // PLAYING switches run() to processFrame(), and both timers start counting from now.
    setSt(VDEC_PLAYING);
    m_activity.restart();
    m_keepAlive.restart();
    return true;
}

void VideoDecoder::processFrame()
{
    if (!m_input) {
        qCDebug(lcVideo) << "srcContext is null";
        return;
    }
    // Sends the library's play request at the keep-alive interval, so an RTSP session sees traffic
    // while the stream is being read.
    if (m_keepAlive.elapsed() > DecoderPolicy::KeepAliveMs) {
        av_read_play(m_input);
        m_keepAlive.restart();
    }
    int r = 0;
    // Reads until at least one picture is published, a read fails, or a stop arrives. Each read
    // gets a fresh stall budget through m_activity.
    for (;;) {
        m_activity.restart();
        r = av_read_frame(m_input, m_packet);
        if (r < 0)
            break;
        if (m_packet->stream_index != m_streamIndex) {
            av_packet_unref(m_packet);
            continue;
        }
        r = avcodec_send_packet(m_codec, m_packet);
        av_packet_unref(m_packet);
        // EAGAIN falls through to draining the decoder's output; any other send error drops just
        // this packet.
        if (r < 0 && r != AVERROR(EAGAIN)) {
            qCDebug(lcVideo) << "broken video packet skipped:" << VideoLibrary::errorText(r);
            continue;
        }
        bool shown = false;
        // One packet may yield several pictures; each is published in turn, and the last stays
        // shown.
        while (avcodec_receive_frame(m_codec, m_frame) == 0) {
            const bool ok = convert(m_frame);
            av_frame_unref(m_frame);
            if (!ok)
                return; // the status says why
            shown = true;
        }
        if (shown)
            return;
        if (m_channel->stopRequested())
            return;
    }
    // A read ended by the stop is not reported as a broken stream.
    if (m_channel->stopRequested())
        return;
    qCWarning(lcVideo).noquote() << "camera" << StreamAddress::redacted(m_url)
                                 << "stream broken:" << VideoLibrary::errorText(r);
    m_retry = true;
    m_activity.restart(); // the next attempt comes one retry interval after the break
    setSt(VDEC_ERROR_CORRUPTED);
}

bool VideoDecoder::convert(AVFrame *frame)
{
    const int w = frame->width;
    const int h = frame->height;
    // Checked for every picture, since a stream may change size midway. A refused size is a final
    // error.
    if (!VideoGeometry::acceptable(w, h)) {
        qCWarning(lcVideo) << "camera picture size refused:" << w << "x" << h;
        release();
        m_retry = false;
        setSt(VDEC_ERROR_STREAM);
        return false;
    }
    bool fullRange = false;
    const AVPixelFormat source = plainFormat(frame->format, &fullRange);
    // The scaler is rebuilt only when the size or the original format code changes. Comparing
    // frame->format, not its plain twin, keeps full-range and limited-range sources apart.
    const bool changed = w != m_swsWidth || h != m_swsHeight || frame->format != m_swsFormat;
    if (changed) {
        // Source and target sizes are equal, so point sampling does no resampling; only the colour
        // conversion works.
        m_sws = sws_getCachedContext(m_sws, w, h, source, w, h, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr,
                                     nullptr);
        if (!m_sws) {
            release();
            m_retry = false;
            setSt(VDEC_ERROR_INTERNAL);
            return false;
        }
        const int *coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // The source range follows the YUVJ flag and the output is full range. Brightness is 0;
        // contrast and saturation are 1.0 in 16.16 fixed point.
        sws_setColorspaceDetails(m_sws, coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16,
                                 1 << 16);
        m_swsWidth = w;
        m_swsHeight = h;
        m_swsFormat = frame->format;
    }
    // The picture the viewer still holds is left alone; a free one is written again.
    if (m_work.width() != w || m_work.height() != h || !m_work.isDetached())
        m_work = QImage(w, h, QImage::Format_RGBA8888);
    // QImage comes out null when its buffer cannot be allocated.
    if (m_work.isNull()) {
        release();
        m_retry = false;
        setSt(VDEC_ERROR_INTERNAL);
        return false;
    }
    uint8_t *dst[4] = {m_work.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(m_work.bytesPerLine()), 0, 0, 0};
    sws_scale(m_sws, frame->data, frame->linesize, 0, h, dst, dstStride);
    // Compared before publishing, so opened() fires for the first picture and for each size
    // change.
    const bool sizeChanged = m_channel->frameSize() != m_work.size();
    m_channel->publish(m_work);
    if (sizeChanged)
        emit opened();
    emit updateFrame();
    return true;
}

void VideoDecoder::release()
{
    // Each free nulls its pointer and the scaler fields return to their empty values. A second
    // call does nothing more, and the next convert() rebuilds the scaler because m_swsFormat is
    // -1.
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    sws_freeContext(m_sws);
    m_sws = nullptr;
    m_swsWidth = m_swsHeight = 0;
    m_swsFormat = -1;
    avcodec_free_context(&m_codec);
    if (m_input)
        avformat_close_input(&m_input);
    m_streamIndex = -1;
}

bool VideoDecoder::interruptNow() const
{
    // Runs inside library calls on the decoder thread; it reads the channel's atomics and this
    // thread's own timer.
    return DecoderPolicy::interrupt(m_channel->status(), m_activity.elapsed(), m_channel->stopRequested());
}

int VideoDecoder::interruptCallback(void *opaque)
{
    return static_cast<const VideoDecoder *>(opaque)->interruptNow() ? 1 : 0;
}

} // namespace Vrel::Glent::Media
