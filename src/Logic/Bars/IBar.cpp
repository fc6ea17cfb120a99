/*
 * Base of the side-bar bindings: QmlBar() asks the installed host for the bar by name and keeps a
 * weak pointer to it; detach() clears the bar's active flag, and attach() does nothing.
 */
#include "Logic/Bars/IBar.h"

#include "Logic/Bars/ISideBarHost.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

IBar::IBar(const QString &resName, QObject *parent) : Engine::ISceneBar(parent), m_resName(resName) {}

QObject *IBar::QmlBar()
{
    if (!m_bar) {
        if (ISideBarHost *host = ISideBarHost::get())
            m_bar = host->sideBar(m_resName);
    }
    return m_bar;
}

void IBar::detach()
{
    if (m_bar)
        m_bar->setProperty("active", QVariant(false));
}

void IBar::attach() {}

} // namespace Vrel::Glent::Logic::Bars
