#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <atomic>

class QQuickWindow;

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::System {

// Every frame the root window shows: "glent.frames", quiet unless enabled
// (QT_LOGGING_RULES="glent.frames.info=true"), one line per swapped frame:
//   frame <n> at <ms> ms
Q_DECLARE_LOGGING_CATEGORY(lcFrames)

// Follows the swapped frames of the root window for the frame log and for the start-up phases
// "first frame", "project shown" and "first project frame" (the first frame synchronised after the
// first project was shown).
class FrameLog : public QObject
{
    Q_OBJECT

public:
    explicit FrameLog(Engine::VrelView *view, QObject *parent = nullptr);

    // True when either log is enabled (else there is nothing to follow).
    static bool wanted();

private:
    // On the render thread.
    void frameSwapped();

    QPointer<QQuickWindow> m_window;
    std::atomic<quint64> m_frames{0};
    bool m_projectSeen = false;                // GUI thread
    std::atomic<bool> m_projectPending{false}; // shown, not yet synchronised
    std::atomic<bool> m_projectSynced{false};  // synchronised, not yet swapped
};

} // namespace Vrel::Glent::System
