/*
 * Registers with the equipment registry the makers of door phones, panels, scenarios and the
 * handling group, plus the scenario status control maker used by locations. Each record maker
 * checks that the record has the expected class and builds the object on the link it needs. A
 * record of another class gives a debug line and an empty pointer instead of an object.
 */
#include "Logic/Engineries/Intercom/CallKinds.h"

#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"
#include "Logic/Controls/Status/ScenarioStatusControl.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"
#include "Logic/Engineries/Intercom/HandlingObject.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Logic/Engineries/Intercom/Scenario.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Intercom {

namespace {

using Registry = Data::Engineries;

// dynamic_cast yields null for a record of another class; the debug line names the kind and the
// record id.
template <class Record> const Record *as(const Project::EngineryData &record, const char *kind)
{
    const auto *typed = dynamic_cast<const Record *>(&record);
    if (!typed)
        qDebug().noquote() << kind << "record of another class:" << record.id;
    return typed;
}

} // namespace

void registerCallKinds()
{
    Registry::registerDoorPhone([](const Project::DoorPhone &record, Registry::ObjectPtr camera,
                                     Synchronizer::VrexManager &companion) -> Registry::ObjectPtr {
        // Door phones run on the companion link and are given the camera object the registry
        // passes in.
        auto *phone = new DoorPhoneObject(record, camera, companion);
        Controls::Intercom::DoorPhoneCallBar::of(phone); // a call shows its bar from the start
        return Registry::ObjectPtr(phone);
    });
    Registry::registerObject(QStringLiteral("Panel"),
                               [](const Project::EngineryData &record, Synchronizer::VrexManager &,
                                  Synchronizer::VrexManager &companion) -> Registry::ObjectPtr {
                                   // Panels use only the companion link; the controller link is
                                   // ignored.
                                   const auto *panel = as<Project::Panel>(record, "Panel");
                                   if (!panel)
                                       return {};
                                   auto *object = new PanelObject(*panel, companion);
                                   // Panels get their call bar at creation, as door phones do.
                                   Controls::Intercom::DoorPhoneCallBar::of(object);
                                   return Registry::ObjectPtr(object);
                               });
    Registry::registerObject(QStringLiteral("Scenario"),
                               [](const Project::EngineryData &record, Synchronizer::VrexManager &controller,
                                  Synchronizer::VrexManager &) -> Registry::ObjectPtr {
                                   // Scenarios use only the controller link; the companion link is
                                   // ignored.
                                   const auto *scenario = as<Project::Scenario>(record, "Scenario");
                                   if (!scenario)
                                       return {};
                                   return Registry::ObjectPtr(new Logic::Engineries::Scenario(*scenario, controller));
                               });
    Registry::registerGroup(QStringLiteral("Handling"),
                              [](const Project::EngineryGroup &record, const GroupObject::Members &members,
                                 Synchronizer::VrexManager &controller) -> Registry::GroupPtr {
                                  // The handling group is built on the controller link from its
                                  // record and its already built member objects.
                                  return QSharedPointer<HandlingObject>::create(record, members, controller);
                              });
    // Location models create their scenario status controls through this maker.
    Data::Locations::makers().scenarioStatus = &Controls::ScenarioStatusControl::make;
}

} // namespace Vrel::Glent::Logic::Engineries::Intercom
