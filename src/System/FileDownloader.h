#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

QT_BEGIN_NAMESPACE
class QNetworkReply;
QT_END_NAMESPACE

namespace Vrel::Glent {

// Fetches one file from a web address into memory and reports the end by signal: downloaded() with
// the bytes in getDownloadedData(), or error(text). Several downloads may run at once.
//
// A transfer that stalls (no bytes for timeout() ms) ends in error() rather than never; a body
// larger than maxSize() is cut off with error() instead of being held in memory.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 DefaultMaxSize = qint64(512) << 20;

    explicit FileDownloader(QObject *parent = nullptr);
    ~FileDownloader() override;

    void download(const QUrl &url);
    QByteArray getDownloadedData() const { return data; }

    int timeout() const { return m_timeoutMs; }
    void setTimeout(int ms) { m_timeoutMs = ms; }
    qint64 maxSize() const { return m_maxSize; }
    void setMaxSize(qint64 bytes) { m_maxSize = bytes; }

signals:
    void error(QString error);
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply *reply);

private:
    QNetworkAccessManager manager;
    QByteArray data;
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_maxSize = DefaultMaxSize;
};

} // namespace Vrel::Glent
