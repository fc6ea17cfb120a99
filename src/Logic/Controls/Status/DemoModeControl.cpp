/*
 * A status-bar button that toggles the shared alert loop. attach mirrors whether the loop already
 * works. Each click flips the loop, clears the view's messages when stopping, and tells the view
 * to show or hide the demo caption.
 */
#include "Logic/Controls/Status/DemoModeControl.h"

#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Alarm/AlertLoop.h"

namespace Vrel::Glent::Logic::Controls {

using Engineries::AlertLoop;

DemoModeControl::DemoModeControl(Engine::VrelView *view, QObject *parent)
    : Engine::StatusControl(parent), m_view(view)
{
    setLogo(QString::fromLatin1(Logo));
    setLabel(m_view ? m_view->langString("applicationModeDemo") : QStringLiteral("Demo"));
}

QSharedPointer<Engine::StatusControl> DemoModeControl::make(Engine::VrelView *view)
{
    return QSharedPointer<DemoModeControl>::create(view);
}

void DemoModeControl::attach()
{
    setActive(AlertLoop::getPool()->isWorking());
}

void DemoModeControl::clicked()
{
    AlertLoop *loop = AlertLoop::getPool();
    if (loop->isWorking()) {
        loop->stopAlertLoop();
        if (m_view)
            m_view->clearMessages();
    } else {
        loop->startAlertLoop();
    }
    // Read back from the loop rather than assumed, so the button and caption follow what the loop
    // actually did.
    setActive(loop->isWorking());
    if (m_view)
        m_view->showDemo(loop->isWorking());
}

} // namespace Vrel::Glent::Logic::Controls
