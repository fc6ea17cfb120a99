#include "Logic/Controls/Status/StatusControls.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Status/DemoModeControl.h"
#include "Logic/Controls/Status/DoorphoneStControl.h"
#include "Logic/Controls/Status/PromoControl.h"
#include "Logic/Data/Locations.h"

#include <QPointer>

#include <functional>

namespace Vrel::Glent::Logic::Controls {

namespace {

struct Entry
{
    bool loopbackOnly;
    std::function<QSharedPointer<Engine::StatusControl>(Engine::VrelView *)> make;
};

// The system buttons, left to right. A new button adds its files and one line here.
const QVector<Entry> &entries()
{
    static const QVector<Entry> list = {
        {true, &DemoModeControl::make},
        {false, &PromoControl::make},
        {false, &DoorphoneStControl::make},
    };
    return list;
}

// The root view the buttons are made for: the one given last.
QPointer<Engine::VrelView> &rootView()
{
    static QPointer<Engine::VrelView> view; // global: one root view at a time per process
    return view;
}

} // namespace

void registerStatusControls(Engine::VrelView *view)
{
    rootView() = view;
    static bool registered = false; // global: the makers table is process-wide
    auto &systemControls = Data::Locations::makers().systemControls;
    if (registered || !systemControls.isEmpty())
        return;
    registered = true;
    for (const Entry &entry : entries()) {
        auto make = entry.make;
        systemControls.append({entry.loopbackOnly, [make] { return make(rootView().data()); }});
    }
}

} // namespace Vrel::Glent::Logic::Controls
