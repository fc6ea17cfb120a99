#include "System/FileDownloader.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Vrel::Glent {

namespace {
Q_LOGGING_CATEGORY(lcDownload, "glent.download", QtInfoMsg)

const char *const RequestProperty = "glentRequest";
const char *const TooLargeProperty = "glentTooLarge";
const char *const AbortedProperty = "glentAborted";
} // namespace

FileDownloader::FileDownloader(QObject *parent) : QObject(parent)
{
    connect(&manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
}

FileDownloader::~FileDownloader()
{
    // Replies still running go with the manager; none of them may report any more.
    disconnect(&manager, nullptr, this, nullptr);
}

quint64 FileDownloader::download(const QUrl &url)
{
    const quint64 request = ++m_lastRequest;
    QNetworkRequest networkRequest(url);
    // Inactivity timeout: a server that accepts and then sends nothing aborts the reply.
    networkRequest.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = manager.get(networkRequest);
    reply->setProperty(RequestProperty, request);
    m_replies.insert(request, reply);
    const qint64 cap = m_maxSize;
    auto refuse = [reply] {
        reply->setProperty(TooLargeProperty, true);
        reply->abort();
    };
    // The announced size refuses a body as soon as the headers are in, before any of it is read;
    // the count of what arrived refuses a body of unannounced size.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, refuse] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > cap)
            refuse();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [cap, refuse](qint64 received, qint64 total) {
        if (received > cap || total > cap)
            refuse();
    });
    return request;
}

void FileDownloader::abort(quint64 request)
{
    const QPointer<QNetworkReply> reply = m_replies.take(request);
    if (!reply)
        return;
    qCDebug(lcDownload) << "Download given up:" << reply->url().toString();
    reply->setProperty(AbortedProperty, true);
    reply->abort();
}

void FileDownloader::fileDownloaded(QNetworkReply *reply)
{
    reply->deleteLater();
    const quint64 request = reply->property(RequestProperty).toULongLong();
    if (reply->property(AbortedProperty).toBool())
        return;
    m_replies.remove(request);
    data.clear();
    // A small body may be complete before its progress is reported: check its size here as well.
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > m_maxSize)
        reply->setProperty(TooLargeProperty, true);
    const bool tooLarge = reply->property(TooLargeProperty).toBool();
    if (reply->error() != QNetworkReply::NoError || tooLarge) {
        QString text = reply->errorString();
        if (tooLarge)
            text = QStringLiteral("Download refused: larger than %1 bytes").arg(m_maxSize);
        else if (reply->error() == QNetworkReply::OperationCanceledError)
            text = QStringLiteral("Download timed out: no data from %1 for %2 s")
                       .arg(reply->url().host())
                       .arg(m_timeoutMs / 1000.0);
        qCDebug(lcDownload) << "Download failed:" << reply->url().toString() << text;
        emit error(text, request);
        return;
    }
    data = reply->readAll();
    emit downloaded(request);
}

} // namespace Vrel::Glent
