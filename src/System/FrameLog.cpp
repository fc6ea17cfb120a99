#include "System/FrameLog.h"

#include "Engine/Shell/VrelView.h"
#include "System/StartupTimings.h"

#include <QQuickWindow>

namespace Vrel::Glent::System {

Q_LOGGING_CATEGORY(lcFrames, "glent.frames", QtWarningMsg)

FrameLog::FrameLog(Engine::VrelView *view, QObject *parent) : QObject(parent)
{
    m_window = view ? view->window() : nullptr;
    if (!m_window)
        return;
    // The swap is reported on the render thread; counting there keeps the GUI thread out of it.
    connect(m_window, &QQuickWindow::frameSwapped, this, &FrameLog::frameSwapped, Qt::DirectConnection);
    // The first frame synchronised after the project was shown is the first one that shows it.
    connect(
        m_window, &QQuickWindow::afterSynchronizing, this,
        [this] {
            if (m_projectPending.exchange(false))
                m_projectSynced = true;
        },
        Qt::DirectConnection);
    connect(view, &Engine::VrelView::projectChanged, this, [this, view] {
        if (view->project() && !m_projectSeen) {
            m_projectSeen = true;
            StartupTimings::mark("project shown");
            m_projectPending = true;
        }
    });
}

bool FrameLog::wanted()
{
    return lcFrames().isInfoEnabled() || lcStartup().isInfoEnabled();
}

void FrameLog::frameSwapped()
{
    const quint64 n = ++m_frames;
    if (n == 1)
        StartupTimings::mark("first frame");
    if (m_projectSynced.exchange(false))
        StartupTimings::mark("first project frame");
    if (lcFrames().isInfoEnabled())
        qCInfo(lcFrames).noquote() << "frame" << n << "at" << StartupTimings::msSinceProcessStart() << "ms";
}

} // namespace Vrel::Glent::System
