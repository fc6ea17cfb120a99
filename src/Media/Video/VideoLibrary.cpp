/*
 * Process-wide set-up of the video library, error texts, and a log hook that keeps warnings and
 * worse, strips credentials through StreamAddress and writes to the glent.video category.
 */
#include "Media/Video/VideoLibrary.h"

#include "Media/Video/StreamAddress.h"
#include "Media/Video/VideoLog.h"

#include <cerrno>
#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace Vrel::Glent::Media {

static void logCallback(void *avcl, int level, const char *fmt, va_list vl)
{
    // Higher levels are less severe, so info, verbose and debug output is dropped.
    if (level > AV_LOG_WARNING)
        return;
    char line[1024];
    int printPrefix = 1;
    va_list copy;
    // Formatting uses a copy because a va_list can be consumed only once.
    va_copy(copy, vl);
    // With printPrefix set, the library adds its context prefix; lines longer than the buffer are
    // cut.
    av_log_format_line2(avcl, level, fmt, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    QByteArray text = StreamAddress::redactLine(QByteArray(line)).trimmed();
    if (text.isEmpty())
        return;
    if (level <= AV_LOG_ERROR)
        qCWarning(lcVideo).noquote() << "video library:" << text;
    else
        qCDebug(lcVideo).noquote() << "video library:" << text;
}

void VideoLibrary::init()
{
    static std::once_flag once;
    // call_once keeps two decoders created at the same time from initialising the network twice.
    std::call_once(once, [] {
        avformat_network_init();
        av_log_set_callback(logCallback);
    });
}

QString VideoLibrary::errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

bool VideoLibrary::isNetworkError(int error)
{
    return error == AVERROR_EOF || error == AVERROR_EXIT || error == AVERROR(EIO) ||
           error == AVERROR(ETIMEDOUT) || error == AVERROR(ECONNRESET) || error == AVERROR(ECONNREFUSED) ||
           error == AVERROR(EPIPE) || error == AVERROR(ENETUNREACH) || error == AVERROR(EHOSTUNREACH) ||
           error == AVERROR(EAGAIN) || error == AVERROR_INVALIDDATA;
}

} // namespace Vrel::Glent::Media
