/*
 * Shows the water side bar by setting its active flag when the bar is found; the base detach()
 * hides it.
 */
#include "Logic/Bars/WaterSideBar.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

WaterSideBar::WaterSideBar(QObject *parent) : IBar(QStringLiteral("WaterSideBar"), parent) {}

void WaterSideBar::attach()
{
    if (QObject *bar = QmlBar())
        bar->setProperty("active", QVariant(true));
}

} // namespace Vrel::Glent::Logic::Bars
