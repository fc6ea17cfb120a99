#pragma once

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Media {

// Camera stream addresses as they come from a project (a file, the cloud or the controller, so not
// trusted): which are opened at all, which demuxer a codec name forces, and how an address or a line
// of the video library's log is written without the credentials it may carry.
class StreamAddress
{
public:
    static constexpr int MaxLength = 2048;
    // What the video library may open below an accepted address (network protocols only).
    static const char *protocolWhitelist();

    // True for an rtsp, rtsps, http or https address with a host; otherwise false and the reason.
    static bool accepted(const QString &url, QString *reason = nullptr);
    // The demuxer a project's codec name forces for the address, or empty to let the library probe.
    // "Mxpeg" (exactly) forces "mxg" and "MJPEG" in any case forces "mjpeg"; both only for HTTP
    // sources, since an RTSP session has its own demuxer whatever it carries.
    static QByteArray demuxerFor(const QString &url, const QString &codec);
    // The address without user name and password, for the log.
    static QString redacted(const QString &url);
    // A log line with every "scheme://user:password@" reduced to "scheme://***@".
    static QByteArray redactLine(const QByteArray &line);
};

} // namespace Vrel::Glent::Media
