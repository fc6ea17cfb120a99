/*
 * Registers each light kind and the lighting group with the engineering registry, keyed by type
 * text. A maker casts the generic project record to the record class of its kind and builds the
 * object bound to the first controller link. A record of the wrong class gives an empty pointer
 * and a debug line instead of an object.
 */
#include "Logic/Engineries/Lighting/LightingKinds.h"

#include "Logic/Controls/Lighting/SwitchingLightControl.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"
#include "Logic/Engineries/Lighting/DynamicLightObject.h"
#include "Logic/Engineries/Lighting/LightingObject.h"
#include "Logic/Engineries/Lighting/RgbLightObject.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Logic/Project/Records/SwitchingLight.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Lighting {

namespace {

using Registry = Data::Engineries;
using Synchronizer::VrexManager;

// A light whose record is of the class its type text names.
template <class Object, class Record> Registry::ObjectMaker lightMaker()
{
    return [](const Project::EngineryData &record, VrexManager &controller,
              VrexManager &) -> Registry::ObjectPtr {
        // dynamic_cast yields null when a record was loaded as a class other than the one its type
        // text names, e.g. a "DimmingLight" record that is no Project::DimmingLight.
        const auto *typed = dynamic_cast<const Record *>(&record);
        if (!typed) {
            qDebug().noquote() << "Light record" << record.id << "of type" << record.type
                               << "has the wrong layout";
            return {};
        }
        return QSharedPointer<Object>::create(*typed, controller);
    };
}

} // namespace

void registerKinds()
{
    Registry::registerObject(QStringLiteral("SwitchingLight"),
                             lightMaker<SwitchingLightObject, Project::SwitchingLight>());
    Registry::registerObject(QStringLiteral("DimmingLight"),
                             lightMaker<DimmingLightObject, Project::DimmingLight>());
    // RgbLight takes the base record class, so every record passes its cast.
    Registry::registerObject(QStringLiteral("RgbLight"), lightMaker<RgbLightObject, Project::EngineryData>());
    Registry::registerObject(QStringLiteral("DynamicLight"),
                             lightMaker<DynamicLightObject, Project::DynamicLight>());
    Registry::registerGroup(QStringLiteral("Lighting"),
                            [](const Project::EngineryGroup &record, const GroupObject::Members &members,
                               VrexManager &controller) -> Registry::GroupPtr {
                                // The group receives members that are already built; in loopback
                                // mode LightingObject keeps only those that are lights.
                                return QSharedPointer<LightingObject>::create(record, members, controller);
                            });
    // The location builder gets the switching-light control's colour setter as a plain function
    // pointer.
    Data::Locations::makers().exoticColors = &Controls::SwitchingLightControl::setExoticColors;
}

} // namespace Vrel::Glent::Logic::Engineries::Lighting
