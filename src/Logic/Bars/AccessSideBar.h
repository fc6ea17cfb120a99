#pragma once

#include "Logic/Bars/IBar.h"

namespace Vrel::Glent::Logic::Bars {

// Binds the access group of a location to the "AccessGroupSideBar" of the main screen. The access
// group has no operations of its own: the binding only shows the bar while the location is shown.
class AccessSideBar : public IBar
{
    Q_OBJECT

public:
    explicit AccessSideBar(QObject *parent = nullptr);
    ~AccessSideBar() override;

public slots:
    void attach() override;
    void stateChanged() {}
};

} // namespace Vrel::Glent::Logic::Bars
