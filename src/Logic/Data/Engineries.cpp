/*
 * Builds a project's engineering objects from its records through process-wide factory tables
 * keyed by type text (objects and the single door-phone maker) or by kind text (groups). The
 * register and unregister functions fill those tables. The constructor first lets the equipment
 * kinds register, then makes ordinary objects, then door phones, then groups, because each later
 * stage looks up objects of the earlier stages by identifier. get() and getGroups() serve lookups
 * afterwards.
 */
#include "Logic/Data/Engineries.h"

#include "Logic/EquipmentKinds.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Logic/Project/Records/EngineryGroup.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Data {

namespace {

using Engineries_ = Vrel::Glent::Logic::Data::Engineries;

// The factory tables, filled by the equipment families (Logic/EquipmentKinds.cpp lists them):
// objects "SwitchingLight", "RgbLight", "DimmingLight", "DynamicLight", "IntruderSensor",
// "FireSensor", "LeakageSensor", "Camera", "Panel", "TemperatureSensor", "HeatedFloor", "Fan",
// "Blind", "Curtain", "Shutter", "Thermoregulator", "Scenario"; the door phone; groups "Lighting",
// "Climate", "Handling", "Alarm", "Mechanics".
struct Tables
{
    QHash<QString, Engineries_::ObjectMaker> objects;
    Engineries_::DoorPhoneMaker doorPhone;
    QHash<QString, Engineries_::GroupMaker> groups;
};

Tables &tables()
{
    static Tables t; // global: the families fill it once per process, before any registry is built
    return t;
}

// The type text routed to the separate door-phone maker instead of the object table.
const QString DoorPhoneType = QStringLiteral("DoorPhone");

} // namespace

void Engineries::registerObject(const QString &type, ObjectMaker maker)
{
    tables().objects.insert(type, std::move(maker));
}

void Engineries::registerDoorPhone(DoorPhoneMaker maker)
{
    tables().doorPhone = std::move(maker);
}

void Engineries::registerGroup(const QString &kind, GroupMaker maker)
{
    tables().groups.insert(kind, std::move(maker));
}

void Engineries::unregisterObject(const QString &type)
{
    // Door phones have their own maker slot, so unregistering the "DoorPhone" type also clears
    // that slot; removing a type absent from the object table changes nothing.
    if (type == DoorPhoneType)
        tables().doorPhone = nullptr;
    tables().objects.remove(type);
}

void Engineries::unregisterGroup(const QString &kind)
{
    tables().groups.remove(kind);
}

Engineries::Engineries(const Project::Data &data, Synchronizer::VrexManager &controller,
                       Synchronizer::VrexManager &companion, Eng::IObjectHost *host)
{
    // Makes sure the tables are filled before they are read; registering again replaces entries of
    // the same name.
    registerEquipmentKinds();
    const Tables &t = tables();

    // Door phones come last: they take their camera from the objects made before them.
    std::vector<const Project::DoorPhone *> doorPhones;
    for (const auto &record : data.engineries) {
        if (!record)
            continue;
        if (record->type == DoorPhoneType) {
            // A record typed "DoorPhone" whose class is not Project::DoorPhone is logged as
            // unknown instead of being passed to the object table.
            if (const auto *phone = dynamic_cast<const Project::DoorPhone *>(record.get()))
                doorPhones.push_back(phone);
            else
                qDebug().noquote() << "Unknown enginery type:" << record->type;
            continue;
        }
        const auto maker = t.objects.constFind(record->type);
        if (maker == t.objects.constEnd()) {
            qDebug().noquote() << "Unknown enginery type:" << record->type;
            continue;
        }
        // A maker may return null to refuse a record, and then nothing is stored; a later record
        // with the same identifier overwrites the earlier object in the map.
        if (ObjectPtr object = (*maker)(*record, controller, companion)) {
            object->setHost(host);
            m_objects[record->id] = object;
        }
    }

    for (const Project::DoorPhone *phone : doorPhones) {
        if (!t.doorPhone) {
            qDebug().noquote() << "Unknown enginery type:" << phone->type;
            continue;
        }
        ObjectPtr camera;
        if (phone->video) {
            const auto it = m_objects.find(phone->video->cameraId);
            // Only an object that is a camera is handed over; an identifier naming another kind,
            // or nothing, gives the phone a null camera.
            if (it != m_objects.end() && it->second->engineryType() == Eng::TypedEngineery::Camera)
                camera = it->second;
        }
        if (ObjectPtr object = t.doorPhone(*phone, camera, companion)) {
            object->setHost(host);
            m_objects[phone->id] = object;
        }
    }

    for (const auto &group : data.groups) {
        if (!group)
            continue;
        Eng::GroupObject::Members members;
        for (qint32 id : group->members) {
            // Members are resolved through get(), so a missing identifier logs a debug line and is
            // dropped; the group is still made from the members found.
            if (ObjectPtr member = get(id))
                members.append(member);
        }
        const auto maker = t.groups.constFind(group->kind);
        if (maker == t.groups.constEnd()) {
            qDebug().noquote() << "Unknown group type:" << group->kind;
            continue;
        }
        if (GroupPtr object = (*maker)(*group, members, controller)) {
            object->setHost(host);
            m_groupObjects.append(object);
        }
    }
}

Engineries::~Engineries() = default;

Engineries::ObjectPtr Engineries::get(int id) const
{
    const auto it = m_objects.find(id);
    if (it == m_objects.end()) {
        qDebug() << "Enginering object not found:" << id;
        return {};
    }
    return it->second;
}

QVector<Engineries::GroupPtr> Engineries::getGroups(int locationId) const
{
    QVector<GroupPtr> out;
    // A linear scan in record order; an unknown location gives an empty list.
    for (const GroupPtr &group : m_groupObjects) {
        if (group->locationId() == locationId)
            out.append(group);
    }
    return out;
}

} // namespace Vrel::Glent::Logic::Data
