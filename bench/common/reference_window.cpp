// The reference the start, idle and memory benchmarks compare the program with: a bare Qt Quick
// window showing one rectangle, started with the program's window options and the same toolkit
// settings (desktop OpenGL, threaded scene graph).
//   --windowed WxH                the window size (full screen without it)
//   --quit-after-first-frame      quits once the first frame is swapped
// Prints "reference: first frame drawn <ms> ms after process start" and, when the frame log is asked
// for (REFERENCE_FRAME_LOG=1), "frame <n>" for every swapped frame.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

qint64 processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    const int close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (close < 0 || fields.size() <= 19)
        return -1;
    const qint64 startTicks = fields.at(19).toLongLong();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startTicks * 1000 / sysconf(_SC_CLK_TCK);
}

} // namespace

int main(int argc, char *argv[])
{
    QSize size;
    bool quitAfterFirstFrame = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--quit-after-first-frame") {
            quitAfterFirstFrame = true;
        } else if (a == "--windowed" && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
        "Window { color: \"black\"\n"
        "  Rectangle { anchors.centerIn: parent; width: 400; height: 300; color: \"steelblue\" } }");
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "reference: no window\n");
        return 1;
    }
    const bool frameLog = qEnvironmentVariableIntValue("REFERENCE_FRAME_LOG") == 1;
    std::atomic<int> frames{0};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const int n = ++frames;
            if (n == 1) {
                std::printf("reference: first frame drawn %lld ms after process start\n",
                            static_cast<long long>(processAgeMs()));
                std::fflush(stdout);
                if (quitAfterFirstFrame)
                    QMetaObject::invokeMethod(
                        &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            }
            if (frameLog) {
                std::printf("frame %d\n", n);
                std::fflush(stdout);
            }
        },
        Qt::DirectConnection);
    if (size.isValid()) {
        window->resize(size);
        window->show();
    } else {
        window->showFullScreen();
    }
    return app.exec();
}
