#pragma once

#include <QString>

class QObject;

namespace Vrel::Glent::Logic::Bars {

// Where a side-bar binding finds its QML bar: the root view looks the bar up by its object name
// among the registered side bars. The application installs one host; with none, bindings find no
// bar and skip their writes.
class ISideBarHost
{
public:
    virtual ~ISideBarHost();

    static ISideBarHost *get();
    // Installs the host (null removes it); the caller keeps ownership.
    static void set(ISideBarHost *host);

    virtual QObject *sideBar(const QString &name) const = 0;
};

} // namespace Vrel::Glent::Logic::Bars
