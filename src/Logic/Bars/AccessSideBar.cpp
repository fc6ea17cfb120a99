/*
 * Attaching only marks the access-group QML bar active, when it exists. There is nothing to wire
 * or push back.
 */
#include "Logic/Bars/AccessSideBar.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

AccessSideBar::AccessSideBar(QObject *parent) : IBar(QStringLiteral("AccessGroupSideBar"), parent) {}

AccessSideBar::~AccessSideBar() = default;

void AccessSideBar::attach()
{
    if (QObject *bar = QmlBar())
        bar->setProperty("active", QVariant(true));
}

} // namespace Vrel::Glent::Logic::Bars
