#include "System/StartupCapture.h"

#include "Engine/Shell/VrelView.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace Vrel::Glent::System {

namespace {

// Started while the program is loaded, before main(): the fallback measure of the process age.
const QElapsedTimer &loadTimer()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
[[maybe_unused]] const QElapsedTimer &g_loadTimerStarted = loadTimer();

// Process age from /proc/self/stat (start time in clock ticks since boot) and the boot clock.
qint64 procAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    const int startTimeIndex = 22 - 3; // field 22, counted from field 3 (the state)
    if (fields.size() <= startTimeIndex)
        return -1;
    bool ok = false;
    const qint64 startTicks = fields.at(startTimeIndex).toLongLong(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const qint64 age = nowMs - startTicks * 1000 / ticksPerSecond;
    return age >= 0 ? age : -1;
}

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

qint64 StartupCapture::msSinceProcessStart()
{
    const qint64 fromKernel = procAgeMs();
    // The kernel counts in clock ticks (10 ms here); the load timer cannot be older than the process.
    return qMax(fromKernel, loadTimer().elapsed());
}

StartupCapture::StartupCapture(Engine::VrelView *view, const QString &screenshotPath,
                               bool quitAfterFirstFrame, QObject *parent)
    : QObject(parent), m_view(view), m_screenshotPath(screenshotPath),
      m_quitAfterFirstFrame(quitAfterFirstFrame)
{
    m_window = view ? view->window() : nullptr;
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
    m_shotDone = m_screenshotPath.isEmpty();
}

void StartupCapture::frameSwapped()
{
    if (!m_firstFrameSeen) {
        m_firstFrameSeen = true;
        if (m_quitAfterFirstFrame) {
            printLine(stdout, QStringLiteral("glent: first frame drawn %1 ms after process start")
                                  .arg(msSinceProcessStart()));
            if (m_shotDone)
                finish(0);
        }
    }
    if (m_projectShown && !m_shotDone) {
        ++m_framesSinceProject;
        if (m_framesSinceProject >= SettleFrames)
            m_quiet.start(); // restarted by every frame: the shot waits for a still picture
    }
}

void StartupCapture::projectChanged()
{
    if (m_projectShown || !m_view || !m_view->project())
        return;
    m_projectShown = true;
    if (!m_shotDone)
        m_settleCap.start();
}

void StartupCapture::giveUp()
{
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
    if (m_shotDone || !m_window)
        return;
    m_shotDone = true;
    m_quiet.stop();
    m_settleCap.stop();
    m_giveUp.stop();
    const QImage image = m_window->grabWindow();
    // The file's suffix picks the format when it is one we can write; PNG otherwise.
    QByteArray format = QFileInfo(m_screenshotPath).suffix().toLower().toLatin1();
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
    if (m_quitAfterFirstFrame && (m_firstFrameSeen || exitCode != 0) && m_shotDone)
        QCoreApplication::exit(exitCode);
}

} // namespace Vrel::Glent::System
