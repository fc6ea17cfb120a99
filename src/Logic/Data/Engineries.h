#pragma once

#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Engineries/GroupObject.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <map>

namespace Vrel::Glent::Synchronizer {
class VrexManager;
}

namespace Vrel::Glent::Logic::Project {
class Data;
class DoorPhone;
class EngineryData;
class EngineryGroup;
} // namespace Vrel::Glent::Logic::Project

namespace Vrel::Glent::Logic::Data {

namespace Eng = ::Vrel::Glent::Logic::Engineries;

// The engineering objects of one project: one object per equipment record, one group object per
// group record, looked up by identifier. The objects register their channels with the links while
// they are built, so the registry is built on the GUI thread after the links exist.
//
// The classes are chosen by the record's type text (groups: by kind) from the factory tables. Each
// equipment kind adds its entry with its own class; a text without an entry is skipped with a debug
// line.
class Engineries
{
public:
    using ObjectPtr = QSharedPointer<Eng::EngineeringObject>;
    using GroupPtr = QSharedPointer<Eng::GroupObject>;

    // Makes the object of one record. Gets both links; each kind takes the one it talks to.
    using ObjectMaker =
        std::function<ObjectPtr(const Project::EngineryData &record, Synchronizer::VrexManager &controller,
                                Synchronizer::VrexManager &companion)>;
    // Makes a door phone with its camera (null when it has none) on the companion link.
    using DoorPhoneMaker = std::function<ObjectPtr(const Project::DoorPhone &record, ObjectPtr camera,
                                                   Synchronizer::VrexManager &companion)>;
    // Makes a group object from its record and members on the controller link.
    using GroupMaker =
        std::function<GroupPtr(const Project::EngineryGroup &record, const Eng::GroupObject::Members &members,
                               Synchronizer::VrexManager &controller)>;

    // Every object and group gets `host` for its event lines and redraw requests.
    Engineries(const Project::Data &data, Synchronizer::VrexManager &controller,
               Synchronizer::VrexManager &companion, Eng::IObjectHost *host = nullptr);
    ~Engineries();

    Engineries(const Engineries &) = delete;
    Engineries &operator=(const Engineries &) = delete;

    // The object with that identifier, or null ("Enginering object not found:" at debug level).
    ObjectPtr get(int id) const;
    // The group objects of a location, in record order.
    QVector<GroupPtr> getGroups(int locationId) const;

    const std::map<int, ObjectPtr> &objects() const { return m_objects; }
    const QVector<GroupPtr> &groupObjects() const { return m_groupObjects; }

    // Factory tables. Entries added here replace those of the same name.
    static void registerObject(const QString &type, ObjectMaker maker);
    static void registerDoorPhone(DoorPhoneMaker maker);
    static void registerGroup(const QString &kind, GroupMaker maker);
    static void unregisterObject(const QString &type);
    static void unregisterGroup(const QString &kind);

private:
    std::map<int, ObjectPtr> m_objects;
    QVector<GroupPtr> m_groupObjects;
};

} // namespace Vrel::Glent::Logic::Data
