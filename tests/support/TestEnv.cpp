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
    return QDir(QStringLiteral(GLENT_BIN_DIR "/../Embedded"))
        .absoluteFilePath(QStringLiteral("Project%1").arg(n));
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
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

} // namespace GlentTest
