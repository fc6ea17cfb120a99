/*
 * Finds or makes the chart feeder of an engineering object. An existing direct ChartDataSource
 * child is returned as is. Otherwise the object's class picks the feeder type, and for a
 * VrexObject the feeder is tied to its link's connection state.
 */
#include "Logic/Engineries/Charts/ChartFeeders.h"

#include "Logic/Engineries/Charts/CliGODataSource.h"
#include "Logic/Engineries/Charts/LightDataSource.h"
#include "Logic/Engineries/Charts/TmpSODataSource.h"
#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Engineries/Lighting/LightingObject.h"
#include "Synchronizer/VrexManager.h"

#include <QPointer>

namespace Vrel::Glent::Logic::Engineries {

ChartDataSource *chartFeeder(QObject *object)
{
    if (!object)
        return nullptr;
    // Returning the existing direct child keeps one feeder per object, however often this is
    // called.
    if (auto *feeder = object->findChild<ChartDataSource *>(QString(), Qt::FindDirectChildrenOnly))
        return feeder;
    ChartDataSource *feeder = nullptr;
    if (qobject_cast<Climate::ClimateObject *>(object))
        feeder = new CliGODataSource(object);
    else if (qobject_cast<Climate::TemperatureSensorObject *>(object))
        feeder = new TmpSODataSource(object);
    else if (qobject_cast<LightingObject *>(object))
        feeder = new LightDataSource(object);
    else
        return nullptr;
    auto *owner = qobject_cast<VrexObject *>(object);
    if (!owner)
        return feeder;
    Synchronizer::VrexManager &link = owner->link();
    // The QPointer lets the readiness check answer false instead of touching a link that has been
    // destroyed.
    QPointer<Synchronizer::VrexManager> alive(&link);
    feeder->setLinkReady([alive] { return alive && alive->Connected(); });
    // Pushes the present state at once, since connectionChanged reports only later changes.
    feeder->vrexStateChanged(link.Connected());
    QObject::connect(&link, &Synchronizer::VrexManager::connectionChanged, feeder,
                     &ChartDataSource::vrexStateChanged);
    return feeder;
}

} // namespace Vrel::Glent::Logic::Engineries
