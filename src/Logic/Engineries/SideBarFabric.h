#pragma once

#include <QSharedPointer>

namespace Vrel::Glent::Logic::Bars {
class IBar;
}

namespace Vrel::Glent::Logic::Engineries {

// An equipment group that can show a side bar.
class SideBarFabric
{
public:
    // A new side bar for the group.
    virtual QSharedPointer<Bars::IBar> getBar() = 0;

protected:
    ~SideBarFabric() = default;
};

} // namespace Vrel::Glent::Logic::Engineries
