#pragma once

#include "Logic/Bars/IBar.h"

namespace Vrel::Glent::Logic::Bars {

// The binding of the water group's side bar ("WaterSideBar"). The group carries no behaviour of its
// own: attaching shows the bar on the locations holding water equipment, detaching hides it.
class WaterSideBar : public IBar
{
    Q_OBJECT

public:
    explicit WaterSideBar(QObject *parent = nullptr);

public slots:
    void attach() override;
    // Nothing of the group is shown on the bar.
    void stateChanged() {}
};

} // namespace Vrel::Glent::Logic::Bars
