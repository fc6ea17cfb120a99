/*
 * Builds the simulator's device table from project bytes. read unpacks an archive or takes the
 * bytes as they are, loads them, and replaces the caller's table with build's result only on
 * success. build adds equipment first and groups second, so a group can only list equipment, and
 * each rejected record, identifier or member leaves a warning instead of failing the read. add
 * keeps an identifier-to-position index in which the first record with an identifier wins, and
 * find serves lookups from it.
 */
#include "DeviceTable.h"

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DynamicLight.h"

#include <exception>

namespace Vrel::Glent::Sim {

using Logic::Project::ProjectArchive;

bool DeviceTable::read(const QByteArray &bytes, DeviceTable &table, QString *error)
{
    QByteArray bare;
    ProjectArchive::Result archive = ProjectArchive::extract(bytes);
    // NotArchive means the bytes are used as a bare project. The failing statuses pass the
    // archive's error text on.
    switch (archive.status) {
    case ProjectArchive::Status::Extracted:
        bare = std::move(archive.bytes);
        break;
    case ProjectArchive::Status::NotArchive:
        bare = bytes;
        break;
    case ProjectArchive::Status::MissingMember:
    case ProjectArchive::Status::TooLarge:
    case ProjectArchive::Status::Broken:
        *error = archive.error;
        return false;
    }
    // The loader signals a bad project by throwing. Its text becomes the error, and `table` is
    // left untouched.
    try {
        Logic::Project::Loader loader(bare);
        Logic::Project::Data project;
        project.load(loader);
        table = build(project);
        return true;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

DeviceTable DeviceTable::build(const Logic::Project::Data &project)
{
    DeviceTable table;
    for (const auto &record : project.engineries) {
        if (!record)
            continue;
        Device device;
        device.id = quint32(record->id);
        device.type = record->type;
        device.kind = Kind::codeOf(record->type);
        device.name = record->name;
        // dynamic_cast picks out the record types that carry extra data. Other equipment keeps
        // positions 0 and no scenes.
        if (const auto *dimmer = dynamic_cast<const Logic::Project::DimmingLight *>(record.get()))
            device.positions = dimmer->positionCount;
        if (const auto *dynamic = dynamic_cast<const Logic::Project::DynamicLight *>(record.get())) {
            for (const auto &scene : dynamic->scenes) {
                if (scene)
                    device.scenes.append(qMakePair(scene->sceneId, scene->value));
            }
        }
        // A negative identifier, or one above MaxDeviceId, is warned about and the record is
        // skipped without reaching add.
        if (record->id < 0 || quint32(record->id) > MaxDeviceId) {
            table.m_warnings.append(QStringLiteral("%1 \"%2\": identifier %3 outside 0..%4, not simulated")
                                        .arg(record->type, record->name)
                                        .arg(record->id)
                                        .arg(MaxDeviceId));
            continue;
        }
        table.add(device);
    }
    for (const auto &record : project.groups) {
        if (!record)
            continue;
        if (record->id < 0 || quint32(record->id) > MaxDeviceId) {
            table.m_warnings.append(QStringLiteral("group %1: identifier %2 outside 0..%3, not simulated")
                                        .arg(record->kind)
                                        .arg(record->id)
                                        .arg(MaxDeviceId));
            continue;
        }
        Device group;
        group.id = quint32(record->id);
        group.type = record->kind;
        group.kind = Kind::codeOf(record->kind);
        group.isGroup = true;
        // Members are looked up among the entries added so far. A negative id, an unknown id or a
        // group is dropped with a warning, so the member order is the project's minus the rejected
        // ones.
        for (const qint32 member : record->members) {
            const auto found = table.m_index.constFind(quint32(member));
            if (member < 0 || found == table.m_index.constEnd() || table.m_devices.at(*found).isGroup) {
                table.m_warnings.append(
                    QStringLiteral("group %1 lists %2, which is no device").arg(record->id).arg(member));
                continue;
            }
            group.members.append(quint32(member));
        }
        // A group whose identifier is already taken is skipped before its members record it.
        if (!table.add(group))
            continue;
        // Back links: each member records the group once, even when the group lists that member
        // twice.
        for (const quint32 member : qAsConst(group.members)) {
            QVector<quint32> &groups = table.m_devices[table.m_index.value(member)].groups;
            if (!groups.contains(group.id))
                groups.append(group.id);
        }
    }
    return table;
}

bool DeviceTable::add(Device device)
{
    // The first device with an identifier stays. A later one is reported with both names and
    // dropped.
    if (m_index.contains(device.id)) {
        const Device &first = m_devices.at(m_index.value(device.id));
        m_warnings.append(
            QStringLiteral("%1%2 \"%3\": identifier %4 already taken by %5 \"%6\", not simulated")
                .arg(device.isGroup ? QStringLiteral("group ") : QString(), device.type, device.name)
                .arg(device.id)
                .arg(first.type, first.name));
        return false;
    }
    // m_index holds the position in m_devices, recorded just before the append.
    m_index.insert(device.id, m_devices.size());
    m_devices.append(std::move(device));
    return true;
}

const Device *DeviceTable::find(quint32 id) const
{
    const auto found = m_index.constFind(id);
    // The pointer points into m_devices, so it stays good only until the next add.
    return found == m_index.constEnd() ? nullptr : &m_devices.at(*found);
}

int DeviceTable::groupCount() const
{
    int n = 0;
    // Counted on each call by walking the whole list.
    for (const Device &device : m_devices)
        n += device.isGroup ? 1 : 0;
    return n;
}

} // namespace Vrel::Glent::Sim
