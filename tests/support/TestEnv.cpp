/*
 * Resolves paths and ports for the tests and waits for rendered frames. Paths are built from
 * directories fixed at build time. The frame waits count QQuickWindow::frameSwapped through queued
 * connections, so the count changes only on the GUI thread, and the wait loops check it between
 * short event-processing sleeps.
 */
#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTcpServer>

namespace GlentTest {

QString binPath(const QString &name)
{
    return QDir(QStringLiteral(GLENT_BIN_DIR)).filePath(name);
}

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(GLENT_SOURCE_DIR)).filePath(relative);
}

QString demoBuildingPath(int n)
{
    // The demo archives sit in Embedded beside the bin folder; n 3 gives .../Embedded/Project3.
    return QDir(QStringLiteral(GLENT_BIN_DIR "/../Embedded"))
        .absoluteFilePath(QStringLiteral("Project%1").arg(n));
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The probe closes when it goes out of scope, so the port may be taken again before the caller
    // binds it; 0 means listening failed.
    return probe.serverPort();
}

bool glRequired()
{
    return qgetenv("GLENT_REQUIRE_GL") == "1";
}

bool waitForFrames(QQuickWindow *window, int frames, int timeoutMs)
{
    if (!window)
        return false;
    // frameSwapped comes from the render thread: count it here on the GUI thread.
    QObject receiver;
    // receiver is the connection's context, so the connection ends when this function returns.
    int swapped = 0;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &receiver, [&swapped] { ++swapped; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    for (int seen = 0; seen < frames; ++seen) {
        const int before = swapped;
        window->update();
        while (swapped == before) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(5);
        }
    }
    return true;
}

FrameWitness::FrameWitness() : m_window(new QQuickWindow)
{
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_window->setGeometry(0, 0, 32, 32);
    m_window->setColor(Qt::black);
    // frameSwapped comes from the render thread: count on the GUI thread and ask for the next frame.
    QObject::connect(
        m_window, &QQuickWindow::frameSwapped, m_window,
        [this] {
            ++m_swapped;
            // Asking for the next frame on every swap keeps the window redrawing without pause.
            m_window->update();
        },
        Qt::QueuedConnection);
    m_window->show();
    m_window->update();
}

FrameWitness::~FrameWitness()
{
    delete m_window;
}

bool FrameWitness::waitFrames(int frames, int timeoutMs)
{
    // The target counts on from the frames already drawn, so only new frames count.
    const int target = m_swapped + frames;
    QElapsedTimer clock;
    clock.start();
    while (m_swapped < target) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace GlentTest
