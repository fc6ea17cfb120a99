#include "System/FileDownloader.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Vrel::Glent {

namespace {
const char *const TooLargeProperty = "glentTooLarge";
}

FileDownloader::FileDownloader(QObject *parent) : QObject(parent)
{
    connect(&manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::download(const QUrl &url)
{
    QNetworkRequest request(url);
    // Inactivity timeout: a server that accepts and then sends nothing aborts the reply.
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = manager.get(request);
    const qint64 cap = m_maxSize;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap](qint64 received, qint64 total) {
        if (received > cap || total > cap) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
}

void FileDownloader::fileDownloaded(QNetworkReply *reply)
{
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
        qDebug() << "Download failed:" << reply->url().toString() << text;
        reply->deleteLater();
        emit error(text);
        return;
    }
    data = reply->readAll();
    reply->deleteLater();
    emit downloaded();
}

} // namespace Vrel::Glent
