/*
 * Reports whether the machine is online by scanning every network interface and answering true at
 * the first one that is up, running, not loopback and has at least one address entry; false when
 * no interface qualifies.
 */
#include "System/NetworkWatcher.h"

#include <QNetworkInterface>

namespace Vrel::Glent::System {

bool NetworkWatcher::accessible() const
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        if (!i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace Vrel::Glent::System
