/*
 * Checks and rewrites camera addresses. accepted filters an address by length, characters,
 * validity, scheme and host. demuxerFor maps a codec name to a forced demuxer for HTTP sources
 * only. redacted and redactLine strip user info before addresses or library log lines are written
 * out.
 */
#include "Media/Video/StreamAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace Vrel::Glent::Media {

const char *StreamAddress::protocolWhitelist()
{
    // Given as one comma-separated string, the form the library's option takes.
    return "rtsp,rtp,udp,tcp,http,https,tls";
}

static bool fail(QString *reason, const char *text)
{
    if (reason)
        *reason = QString::fromLatin1(text);
    return false;
}

bool StreamAddress::accepted(const QString &url, QString *reason)
{
    if (url.isEmpty())
        return fail(reason, "empty address");
    if (url.size() > MaxLength)
        return fail(reason, "address too long");
    for (const QChar c : url) {
        // Spaces, control characters and DEL are refused; characters above 0x7f pass to the URL
        // check.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return fail(reason, "space or control character in the address");
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return fail(reason, "not a valid address");
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("rtsp") && scheme != QLatin1String("rtsps") &&
        scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return fail(reason, "only rtsp, rtsps, http and https addresses are opened");
    if (parsed.host().isEmpty())
        return fail(reason, "no host in the address");
    if (reason)
        reason->clear();
    return true;
}

QByteArray StreamAddress::demuxerFor(const QString &url, const QString &codec)
{
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QByteArray();
    // "Mxpeg" must match exactly while MJPEG ignores case, e.g. "mjpeg" forces "mjpeg" but "mxpeg"
    // gives empty.
    if (codec == QLatin1String("Mxpeg"))
        return QByteArrayLiteral("mxg");
    if (codec.toUpper() == QLatin1String("MJPEG"))
        return QByteArrayLiteral("mjpeg");
    return QByteArray();
}

QString StreamAddress::redacted(const QString &url)
{
    const QUrl parsed(url);
    // An address QUrl cannot parse is still cleaned, by the line pattern.
    if (!parsed.isValid())
        return QString::fromUtf8(redactLine(url.toUtf8()));
    return parsed.toString(QUrl::RemoveUserInfo);
}

QByteArray StreamAddress::redactLine(const QByteArray &line)
{
    // Whatever scheme stands before "://" (the library writes nested ones such as "tcp://").
    static const QRegularExpression userInfo(QStringLiteral("://[^/@ \\t\\n\\r\\f\\v]*@"));
    QString text = QString::fromUtf8(line);
    text.replace(userInfo, QStringLiteral("://***@"));
    return text.toUtf8();
}

} // namespace Vrel::Glent::Media
