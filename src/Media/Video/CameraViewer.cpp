/*
 * A QML item that shows one camera stream. play builds a shared VideoChannel and a VideoDecoder
 * running in a VideoThread. Queued decoder signals update the status text and frame size only
 * while their captured generation still equals m_generation. rrr bumps that generation and asks
 * the channel to stop. On the render side, updatePaintNode copies the channel's current picture
 * into a texture whenever its serial changes and places it letter-boxed in the item.
 */
#include "Media/Video/CameraViewer.h"

#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Media/Video/VideoChannel.h"
#include "Media/Video/VideoDecoder.h"
#include "Media/Video/VideoGeometry.h"
#include "Media/Video/VideoThread.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>

namespace Vrel::Glent::Engine {

using namespace Vrel::Glent::Media;

namespace {

// A texture node that owns the texture it shows; the picture's texture is replaced per new frame.
class VideoNode : public QSGSimpleTextureNode
{
public:
    // The node owns its texture, so deleting the node frees the picture too.
    ~VideoNode() override { delete texture(); }
    void replaceTexture(QSGTexture *texture)
    {
        QSGTexture *old = this->texture();
        setTexture(texture);
        // The old texture is freed only after the node points to the new one.
        delete old;
    }
};

} // namespace

CameraViewer::CameraViewer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    m_retryText.setSingleShot(true);
    m_retryText.setInterval(RetryTextHoldMs);
    connect(&m_retryText, &QTimer::timeout, this, &CameraViewer::curStChanged);
    // A language change re-translates the current status text.
    if (QmlGlobal *global = QmlGlobal::instance())
        connect(global, &QmlGlobal::languageChanged, this, &CameraViewer::curStChanged);
}

CameraViewer::~CameraViewer()
{
    if (m_channel) {
        m_channel->setStatus(VDEC_STOPPED);
        m_channel->requestStop();
    }
}

void CameraViewer::play(const QString &url, const QString &codec)
{
    // Any running pipeline is torn down first, so at most one channel belongs to the item.
    rrr();
    if (url.isEmpty()) {
        m_noVideo = true;
        // m_noVideo keeps this untranslated text until the next play, because curStChanged returns
        // early while it is set.
        m_status = QStringLiteral("No video");
        emit statusChanged();
        return;
    }
    m_noVideo = false;
    m_frames = 0;
    // Each lambda captures this number; after a later play or rrr, its queued signals no longer
    // match.
    const quint64 generation = ++m_generation;
    m_channel = std::make_shared<VideoChannel>();
    auto *decoder = new VideoDecoder(m_channel);
    decoder->setUrl(url, codec);
    // Queued to this item's thread; a signal of an older pipeline finds another generation and is dropped.
    connect(
        decoder, &VideoDecoder::statusReported, this,
        [this, generation](int status) { vidStChanged(generation, status); }, Qt::QueuedConnection);
    connect(
        decoder, &VideoDecoder::updateFrame, this,
        [this, generation] {
            if (generation == m_generation)
                ++m_frames;
            frameChanged(generation);
        },
        Qt::QueuedConnection);
    connect(
        decoder, &VideoDecoder::opened, this, [this, generation] { frameChanged(generation); },
        Qt::QueuedConnection);
    auto *thread = new VideoThread(decoder, m_channel);
    thread->start();
}

void CameraViewer::stop()
{
    rrr();
}

void CameraViewer::pause()
{
    if (m_channel)
        m_channel->setPaused(true);
}

void CameraViewer::resume()
{
    if (m_channel)
        m_channel->setPaused(false);
}

void CameraViewer::rrr()
{
    if (m_channel) {
        m_channel->setStatus(VDEC_STOPPED);
        m_channel->requestStop();
        m_channel.reset();
        // Bumping the generation drops queued signals of the old pipeline, e.g. a late frame
        // arriving after stop.
        ++m_generation;
    }
    // With no channel left, the scheduled repaint removes the picture.
    setFrameSize(QSize());
    update();
}

bool CameraViewer::running() const
{
    return m_channel != nullptr;
}

void CameraViewer::vidStChanged(quint64 generation, int status)
{
    if (generation != m_generation || !m_channel || status == VDEC_STOPPED)
        return;
    // Opening again after a failure of the same pipeline.
    const bool retry = status == VDEC_OPENING && m_statusGeneration == generation &&
                       m_curSt != VDEC_OPENING && m_curSt != VDEC_PLAYING && m_curSt != VDEC_STOPPED;
    m_statusGeneration = generation;
    m_curSt = VDecStatus(status);
    if (status != VDEC_PLAYING)
        setFrameSize(QSize());
    if (retry) {
        // The status is reported at once; the text follows only if the attempt lasts.
        m_retryText.start();
        emit statusChanged();
        return;
    }
    curStChanged();
}

void CameraViewer::curStChanged()
{
    m_retryText.stop();
    if (m_noVideo)
        return; // "No video" is not translated
    const char *key = vdecStatusTextKey(m_curSt);
    // A state without a text key gives an empty status, as while playing.
    m_status = key ? langString(key) : QString();
    emit statusChanged();
    // A picture shown goes, or comes: otherwise the item draws nothing either way.
    if (m_curSt == VDEC_PLAYING || m_shownSerial != 0)
        update();
}

void CameraViewer::frameChanged(quint64 generation)
{
    if (generation != m_generation || !m_channel)
        return;
    // The frame size is taken only while playing, so frames from an opening or failing pipeline
    // leave it empty.
    if (m_channel->status() == VDEC_PLAYING)
        setFrameSize(m_channel->frameSize());
    update();
}

void CameraViewer::setFrameSize(const QSize &size)
{
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    emit frameSizeChanged();
}

QRectF CameraViewer::videoRect() const
{
    return VideoGeometry::letterbox(size(), m_frameSize);
}

QString CameraViewer::langString(const char *key) const
{
    // Outside a VrelView engine the key itself is shown.
    if (auto *view = qobject_cast<VrelView *>(qmlEngine(this)))
        return view->langString(key);
    return QString::fromLatin1(key);
}

void CameraViewer::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // The letterbox rectangle depends on the item size, so the node must be placed again.
    update();
}

QSGNode *CameraViewer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The GUI thread is blocked here: the channel pointer is stable; the picture is taken whole.
    auto *node = static_cast<VideoNode *>(old);
    QImage frame;
    quint64 serial = 0;
    // The serial identifies the picture, and the frame is taken only while the channel is playing.
    if (m_channel && m_channel->status() == VDEC_PLAYING)
        frame = m_channel->frame(&serial);
    if (frame.isNull() || !window()) {
        // Returning null after deleting the old node removes the picture from the scene;
        // m_shownSerial 0 lets curStChanged skip needless repaints.
        delete node;
        m_shownSerial = 0;
        return nullptr;
    }
    if (!node) {
        node = new VideoNode;
        node->setFiltering(QSGTexture::Linear);
        m_shownSerial = 0;
    }
    // A texture is uploaded only for a new picture; a resize with the same serial only moves the
    // rectangle.
    if (serial != m_shownSerial) {
        node->replaceTexture(window()->createTextureFromImage(frame));
        m_shownSerial = serial;
    }
    node->setRect(VideoGeometry::letterbox(size(), frame.size()));
    return node;
}

} // namespace Vrel::Glent::Engine
