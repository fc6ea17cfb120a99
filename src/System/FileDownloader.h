#pragma once

#include "System/ProjectLimits.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

QT_BEGIN_NAMESPACE
class QNetworkReply;
QT_END_NAMESPACE

namespace Vrel::Glent {

// Fetches one file from a web address into memory and reports the end by signal: downloaded() with
// the bytes in getDownloadedData(), or error(text). Several downloads may run at once.
//
// Every download has its own request number, returned by download() and carried by the signal
// that ends it, so a caller tells the reply it waits for from an older one. abort() ends a request
// without any signal: a request given up on reports nothing, ever.
//
// A transfer that stalls (no bytes for timeout() ms) ends in error() rather than never; a body
// larger than maxSize() is refused with error() as soon as its announced or received size shows it,
// instead of being held in memory.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;
    // A download is a project: the panel's one project size limit applies.
    static constexpr qint64 DefaultMaxSize = System::MaxProjectSize;

    explicit FileDownloader(QObject *parent = nullptr);
    ~FileDownloader() override;

    // Starts a GET of `url`; the number (never 0) names the request in downloaded() and error().
    quint64 download(const QUrl &url);
    // Ends a running request quietly; unknown or finished requests are ignored.
    void abort(quint64 request);
    // The bytes of the last download that ended in downloaded().
    QByteArray getDownloadedData() const { return data; }
    // Requests still running.
    int running() const { return int(m_replies.size()); }

    int timeout() const { return m_timeoutMs; }
    void setTimeout(int ms) { m_timeoutMs = ms; }
    qint64 maxSize() const { return m_maxSize; }
    void setMaxSize(qint64 bytes) { m_maxSize = bytes; }

signals:
    void error(QString error, quint64 request);
    void downloaded(quint64 request);

private slots:
    void fileDownloaded(QNetworkReply *reply);

private:
    QNetworkAccessManager manager;
    QByteArray data;
    QHash<quint64, QPointer<QNetworkReply>> m_replies;
    quint64 m_lastRequest = 0;
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_maxSize = DefaultMaxSize;
};

} // namespace Vrel::Glent
