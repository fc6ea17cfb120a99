// Feeds arbitrary camera settings to the code that reads them before the video library sees them:
// the stream address (accepted only as rtsp/rtsps/http/https with a host and no control characters),
// the codec name (a forced demuxer is only ever "mxg" or "mjpeg"), a line of the library's log (no
// credentials survive) and the picture and item sizes (the drawn rectangle stays inside the item).
#include "Media/Video/StreamAddress.h"
#include "Media/Video/VideoGeometry.h"

#include <QUrl>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Vrel::Glent::Media;

namespace {

void checkAddress(const QString &url, const QString &codec)
{
    QString reason;
    const bool ok = StreamAddress::accepted(url, &reason);
    if (ok != reason.isEmpty())
        abort();
    if (ok) {
        const QString scheme = QUrl(url).scheme().toLower();
        if (scheme != "rtsp" && scheme != "rtsps" && scheme != "http" && scheme != "https")
            abort();
        for (const QChar c : url) {
            if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
                abort();
        }
        if (!QUrl(StreamAddress::redacted(url)).userInfo().isEmpty())
            abort();
    }
    const QByteArray demuxer = StreamAddress::demuxerFor(url, codec);
    if (!demuxer.isEmpty() && demuxer != "mxg" && demuxer != "mjpeg")
        abort();
}

void checkLogLine(const QByteArray &line)
{
    const QByteArray out = StreamAddress::redactLine(line);
    // Whatever stood between "://" and the next "@" (without a slash or a space) is gone.
    int from = 0;
    while ((from = out.indexOf("://", from)) >= 0) {
        from += 3;
        int end = from;
        while (end < out.size() && out[end] != '/' && out[end] != '@' && !strchr(" \t\n\r\f\v", out[end]))
            ++end;
        if (end < out.size() && out[end] == '@' && out.mid(from, end - from) != "***")
            abort();
    }
}

void checkSizes(const uint8_t *data, size_t size)
{
    if (size < 8)
        return;
    int16_t v[4];
    memcpy(v, data, sizeof v);
    const QSizeF item(v[0], v[1]);
    const QSize frame(v[2], v[3]);
    const QRectF r = VideoGeometry::letterbox(item, frame);
    if (r.isNull())
        return;
    if (r.left() < -1e-6 || r.top() < -1e-6 || r.right() > item.width() + 1e-6 ||
        r.bottom() > item.height() + 1e-6)
        abort();
    if (VideoGeometry::acceptable(frame.width(), frame.height()) &&
        qint64(frame.width()) * frame.height() > VideoGeometry::MaxPixels)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    // "address\ncodec": the two settings of a camera record.
    const int nl = bytes.indexOf('\n');
    const QString url = QString::fromUtf8(nl < 0 ? bytes : bytes.left(nl));
    const QString codec = nl < 0 ? QString() : QString::fromUtf8(bytes.mid(nl + 1));
    checkAddress(url, codec);
    checkLogLine(bytes);
    checkSizes(data, size);
    return 0;
}
