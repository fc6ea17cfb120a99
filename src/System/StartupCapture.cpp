/*
 * Runs a small state machine over three flags: first frame seen, first project shown and shot
 * done. The constructor wires the window's frame signal, the view's project signal and three
 * single-shot timers. Frames that arrive after the project appears keep restarting a quiet timer,
 * so the shot waits for a still picture. A settle cap and a give-up timer set an upper bound on
 * that wait. Every path ends in finish, which quits the event loop only in quit mode and only once
 * the shot counts as done.
 */
#include "System/StartupCapture.h"

#include "Engine/Shell/VrelView.h"
#include "System/StartupTimings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QQuickWindow>

#include <cstdio>

namespace Vrel::Glent::System {

namespace {

void printLine(FILE *stream, const QString &text)
{
    // Flushed at once so the line is out before an exit that may follow straight after.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

qint64 StartupCapture::msSinceProcessStart()
{
    return StartupTimings::msSinceProcessStart();
}

StartupCapture::StartupCapture(Engine::VrelView *view, const QString &screenshotPath,
                               bool quitAfterFirstFrame, QObject *parent)
    : QObject(parent), m_view(view), m_screenshotPath(screenshotPath),
      m_quitAfterFirstFrame(quitAfterFirstFrame)
{
    m_window = view ? view->window() : nullptr;
    // With no window, nothing can be drawn or grabbed, so the shot counts as done. The failure is
    // reported from the event loop, because exit() does nothing before exec() has started the
    // loop.
    if (!m_window) {
        printLine(stderr, QStringLiteral("glent: there is no window to watch"));
        m_shotDone = true;
        QTimer::singleShot(0, this, [this] { finish(1); });
        return;
    }
    // Emitted on the render thread; handled here on the GUI thread.
    connect(m_window, &QQuickWindow::frameSwapped, this, &StartupCapture::frameSwapped, Qt::QueuedConnection);
    connect(view, &Engine::VrelView::projectChanged, this, &StartupCapture::projectChanged);

    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &StartupCapture::takeScreenshot);
    m_settleCap.setSingleShot(true);
    m_settleCap.setInterval(SettleCapMs);
    connect(&m_settleCap, &QTimer::timeout, this, &StartupCapture::takeScreenshot);
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(GiveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this, &StartupCapture::giveUp);
    m_giveUp.start();
    // An empty path means no screenshot was asked for, so the shot counts as done from the start
    // and only the first-frame report remains.
    m_shotDone = m_screenshotPath.isEmpty();
}

void StartupCapture::frameSwapped()
{
    if (!m_firstFrameSeen) {
        m_firstFrameSeen = true;
        if (m_quitAfterFirstFrame) {
            printLine(stdout, QStringLiteral("glent: first frame drawn %1 ms after process start")
                                  .arg(msSinceProcessStart()));
            // With no screenshot pending, the first frame ends the run. Otherwise ending the run
            // is left to takeScreenshot.
            if (m_shotDone)
                finish(0);
        }
    }
    if (m_projectShown && !m_shotDone) {
        ++m_framesSinceProject;
        // Example: with SettleFrames 2, the second frame after the project appears starts the 400
        // ms quiet timer, and each later frame restarts it.
        if (m_framesSinceProject >= SettleFrames)
            m_quiet.start(); // restarted by every frame: the shot waits for a still picture
    }
}

void StartupCapture::projectChanged()
{
    // Only the first project counts. Later changes, or a change to no project, are ignored.
    if (m_projectShown || !m_view || !m_view->project())
        return;
    m_projectShown = true;
    if (!m_shotDone)
        m_settleCap.start();
}

void StartupCapture::giveUp()
{
    // Nothing drawn within 60 s is a failure whether or not a screenshot was asked for.
    if (!m_firstFrameSeen) {
        printLine(stderr, QStringLiteral("glent: nothing was drawn within %1 s").arg(GiveUpMs / 1000));
        m_shotDone = true;
        finish(1);
        return;
    }
    if (!m_shotDone) {
        printLine(stderr,
                  QStringLiteral("glent: no project was shown within %1 s; taking the screenshot anyway")
                      .arg(GiveUpMs / 1000));
        takeScreenshot();
    }
}

void StartupCapture::takeScreenshot()
{
    // Any of the three timers may fire after the shot, and the QPointer is null once the window is
    // destroyed.
    if (m_shotDone || !m_window)
        return;
    m_shotDone = true;
    m_quiet.stop();
    m_settleCap.stop();
    m_giveUp.stop();
    const QImage image = m_window->grabWindow();
    // The file's suffix picks the format when it is one we can write; PNG otherwise.
    QByteArray format = QFileInfo(m_screenshotPath).suffix().toLower().toLatin1();
    // Example: "shot.JPG" gives "jpg". A path without a suffix gives an empty format, which is not
    // in the list, so PNG is used.
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QImageWriter writer(m_screenshotPath, format);
    if (image.isNull() || !writer.write(image)) {
        printLine(stderr, QStringLiteral("glent: could not save the screenshot to %1: %2")
                              .arg(m_screenshotPath, image.isNull()
                                                         ? QStringLiteral("the window could not be grabbed")
                                                         : writer.errorString()));
        finish(1);
        return;
    }
    printLine(stdout, QStringLiteral("glent: screenshot saved to %1").arg(m_screenshotPath));
    finish(0);
}

void StartupCapture::finish(int exitCode)
{
    // Exits only in quit mode, once the shot is done, and either after a drawn frame or on
    // failure. A successful shot without quit mode leaves the application running.
    if (m_quitAfterFirstFrame && (m_firstFrameSeen || exitCode != 0) && m_shotDone)
        QCoreApplication::exit(exitCode);
}

} // namespace Vrel::Glent::System
