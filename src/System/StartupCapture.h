#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQuickWindow;

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::System {

// Watches the first frames of the root window for the command line: reports the time from process
// start to the first drawn frame (and then quits, when asked), and saves a picture of the window once
// the first project is shown and its opening animations have come to rest.
class StartupCapture : public QObject
{
    Q_OBJECT

public:
    // After the project is shown: at least this many frames, then this long without a new one.
    static constexpr int SettleFrames = 2;
    static constexpr int QuietMs = 400;
    // A scene that keeps animating is captured this long after the project was shown.
    static constexpr int SettleCapMs = 8000;
    // Nothing drawn (or no project shown) by then: report it instead of waiting for ever.
    static constexpr int GiveUpMs = 60000;

    StartupCapture(Engine::VrelView *view, const QString &screenshotPath, bool quitAfterFirstFrame,
                   QObject *parent = nullptr);

    // Milliseconds since the process was started (from the kernel's record of the process when it
    // can be read, else since the program was loaded).
    static qint64 msSinceProcessStart();

private:
    void frameSwapped();
    void projectChanged();
    void giveUp();
    void takeScreenshot();
    void finish(int exitCode);

    QPointer<Engine::VrelView> m_view;
    QPointer<QQuickWindow> m_window;
    QString m_screenshotPath;
    bool m_quitAfterFirstFrame;
    bool m_firstFrameSeen = false;
    bool m_projectShown = false;
    bool m_shotDone = false;
    int m_framesSinceProject = 0;
    QTimer m_quiet;
    QTimer m_settleCap;
    QTimer m_giveUp;
};

} // namespace Vrel::Glent::System
