/*
 * Shows the multiroom side bar by setting its active flag when the bar is found; the base detach()
 * hides it.
 */
#include "Logic/Bars/MultiroomSideBar.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

MultiroomSideBar::MultiroomSideBar(QObject *parent) : IBar(QStringLiteral("MultiroomSideBar"), parent) {}

void MultiroomSideBar::attach()
{
    if (QObject *bar = QmlBar())
        bar->setProperty("active", QVariant(true));
}

} // namespace Vrel::Glent::Logic::Bars
