#include "Logic/Controls/Status/StatusControls.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Status/DemoModeControl.h"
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
    };
    return list;
}

} // namespace

void registerStatusControls(Engine::VrelView *view)
{
    auto &systemControls = Data::Locations::makers().systemControls;
    if (!systemControls.isEmpty())
        return;
    QPointer<Engine::VrelView> guarded(view);
    for (const Entry &entry : entries()) {
        auto make = entry.make;
        systemControls.append({entry.loopbackOnly, [guarded, make] { return make(guarded.data()); }});
    }
}

} // namespace Vrel::Glent::Logic::Controls
