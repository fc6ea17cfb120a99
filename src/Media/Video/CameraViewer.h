#pragma once

#include "Media/Video/VDecStatus.h"

#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QTimer>
#include <memory>

namespace Vrel::Glent::Media {
class VideoChannel;
class VideoThread;
} // namespace Vrel::Glent::Media

namespace Vrel::Glent::Engine {

// A camera stream in QML: play(url, codec) starts a decoder thread for the stream, the pictures are
// drawn letter-boxed (aspect kept, centred) in the item, and `status` is the translated text of the
// decoder's state ("Opening", "Camera is not accessible", ...; empty while playing). Each play
// starts a new pipeline; signals of an earlier one are ignored.
class CameraViewer : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)
    // The decoder's state as a number (Media::VDecStatus); the last one reported before a stop.
    Q_PROPERTY(int videoStatus READ videoStatus NOTIFY statusChanged)

public:
    explicit CameraViewer(QQuickItem *parent = nullptr);
    ~CameraViewer() override;

    QString status() const { return m_status; }
    QSize frameSize() const { return m_frameSize; }
    int videoStatus() const { return m_curSt; }

    Q_INVOKABLE void play(const QString &url, const QString &codec = QString());
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Tears the current pipeline down (also done by stop, a new play and destruction).
    Q_INVOKABLE void rrr();
    Q_INVOKABLE bool running() const;

    // A new attempt after a failure keeps the failure's text this long: an attempt that fails again
    // at once (a camera that stays off, tried every few seconds) changes nothing on the screen.
    static constexpr int RetryTextHoldMs = 1000;

    // Where the last picture is drawn, in item coordinates (empty when nothing is drawn).
    QRectF videoRect() const;
    // Pictures received from the current pipeline.
    int framesReceived() const { return m_frames; }

signals:
    void statusChanged();
    void frameSizeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    void curStChanged();

private:
    void vidStChanged(quint64 generation, int status);
    void frameChanged(quint64 generation);
    void setFrameSize(const QSize &size);
    QString langString(const char *key) const;

    std::shared_ptr<Media::VideoChannel> m_channel;
    quint64 m_generation = 0;
    quint64 m_statusGeneration = 0; // the pipeline of the last status received
    Media::VDecStatus m_curSt = Media::VDEC_STOPPED;
    QString m_status;
    QSize m_frameSize;
    bool m_noVideo = false;
    int m_frames = 0;
    QTimer m_retryText; // a retry's "opening" text is shown when it fires
    // Render side: written in updatePaintNode only.
    quint64 m_shownSerial = 0;
};

} // namespace Vrel::Glent::Engine
