#pragma once

#include "Logic/Bars/IBar.h"

namespace Vrel::Glent::Logic::Bars {

// The binding of the multiroom group's side bar ("MultiroomSideBar"). The group carries no behaviour of its
// own: attaching shows the bar on the locations holding multiroom equipment, detaching hides it.
class MultiroomSideBar : public IBar
{
    Q_OBJECT

public:
    explicit MultiroomSideBar(QObject *parent = nullptr);

public slots:
    void attach() override;
    // Nothing of the group is shown on the bar.
    void stateChanged() {}
};

} // namespace Vrel::Glent::Logic::Bars
