/*
 * Each thread owns one decoder. A process-wide registry of live threads lets stopAll(), a Qt post
 * routine, request every stop first and then wait for all of them under one shared deadline.
 */
#include "Media/Video/VideoThread.h"

#include "Media/Video/VideoChannel.h"
#include "Media/Video/VideoDecoder.h"
#include "Media/Video/VideoLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>

namespace Vrel::Glent::Media {

namespace {

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<VideoThread *> &registry()
{
    static QSet<VideoThread *> threads;
    return threads;
}

} // namespace

VideoThread::VideoThread(VideoDecoder *decoder, std::shared_ptr<VideoChannel> channel)
    : m_decoder(decoder), m_channel(std::move(channel))
{
    static bool hooked = false; // global: one shutdown routine per process
    if (!hooked) {
        hooked = true;
        // qAddPostRoutine runs stopAll() when the application object is destroyed; the flag
        // registers it only once.
        qAddPostRoutine(&VideoThread::stopAll);
    }
    m_decoder->moveToThread(this);
    // The thread deletes itself after run() returns, so a caller keeps no pointer to it.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    QMutexLocker lock(&registryMutex());
    registry().insert(this);
}

VideoThread::~VideoThread()
{
    quit();
    {
        QMutexLocker lock(&registryMutex());
        registry().remove(this);
    }
    wait();
}

int VideoThread::liveCount()
{
    QMutexLocker lock(&registryMutex());
    return registry().size();
}

void VideoThread::run()
{
    m_decoder->run();
    delete m_decoder;
    m_decoder = nullptr;
}

void VideoThread::stopAll()
{
    QList<VideoThread *> threads;
    {
        QMutexLocker lock(&registryMutex());
        threads = registry().values();
    }
    // All stops go out before any wait, so the streams wind down in parallel.
    for (VideoThread *thread : threads)
        thread->m_channel->requestStop();
    // One deadline covers every thread: three threads still get ShutdownWaitMs together, not each.
    QDeadlineTimer deadline(ShutdownWaitMs);
    for (VideoThread *thread : threads) {
        if (!thread->wait(deadline))
            qCWarning(lcVideo) << "a camera stream did not end in time at exit";
    }
}

} // namespace Vrel::Glent::Media
