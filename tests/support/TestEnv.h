#pragma once

#include <QString>
#include <QtTest>

class QQuickWindow;

namespace GlentTest {

// Absolute path of a built executable (app, tools) in the build's bin folder.
QString binPath(const QString &name);

// Absolute path of a file in the source tree.
QString sourcePath(const QString &relative);

// The compiled archive of built-in demo building n (1..5) in the build folder, for tests that do not
// link the compiled-in resources.
QString demoBuildingPath(int n);

// A loopback TCP port that was free a moment ago.
quint16 freePort();

// True when the environment says OpenGL must be there (GLENT_REQUIRE_GL=1, set by CI): a GL test
// that finds none then fails instead of skipping.
bool glRequired();

// Asks the window for frames and waits until `frames` of them have been swapped (each request comes
// after the previous swap, so the last one was started after this call). Events that Qt Quick hands
// over with the next frame (touch moves) have been delivered when it returns true. Waits at most
// timeoutMs in all.
bool waitForFrames(QQuickWindow *window, int frames = 2, int timeoutMs = 10000);

// A small window of its own that redraws without pause, counting its frames: a measure of "time
// has passed" that slows down with the machine, for checks that another window stays idle.
class FrameWitness
{
public:
    FrameWitness();
    ~FrameWitness();
    // Waits until the witness has drawn `frames` more frames; false after `timeoutMs`.
    bool waitFrames(int frames, int timeoutMs = 60000);

private:
    QQuickWindow *m_window;
    int m_swapped = 0;
};

} // namespace GlentTest

// For a GL test that cannot run here (no context, no window, a missing GL feature): skips it, or fails
// it when GLENT_REQUIRE_GL=1. Use it where QSKIP would stand; like QSKIP it returns from the function.
#define GLENT_NEEDS_GL(why)                                                                                  \
    do {                                                                                                     \
        if (GlentTest::glRequired())                                                                         \
            QFAIL(qPrintable(QStringLiteral("OpenGL is required (GLENT_REQUIRE_GL=1) but: ") +               \
                             QString::fromUtf8(why)));                                                       \
        QSKIP(why);                                                                                          \
    } while (false)
