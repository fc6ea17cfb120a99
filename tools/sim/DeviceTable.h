#pragma once

#include "Device.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVector>

namespace Vrel::Glent::Logic::Project {
class Data;
}

namespace Vrel::Glent::Sim {

// The devices of a project: every equipment record and every group record, with their kinds and
// group membership, found by device identifier.
class DeviceTable
{
public:
    // Highest device identifier that still fits a link identifier (id * 256 + 255).
    static constexpr quint32 MaxDeviceId = 0xFFFFFF;

    // Reads a project, zip archive or bare. False, with a readable reason, when the bytes hold none.
    static bool read(const QByteArray &bytes, DeviceTable &table, QString *error);
    // The table of loaded project records. Records that cannot be addressed (identifiers outside
    // 0..MaxDeviceId, or taken by an earlier record) are left out and named in warnings().
    static DeviceTable build(const Logic::Project::Data &project);

    const Device *find(quint32 id) const;
    const QVector<Device> &devices() const { return m_devices; }
    const QStringList &warnings() const { return m_warnings; }
    int groupCount() const;

private:
    bool add(Device device);

    QVector<Device> m_devices; // equipment in project order, then groups
    QHash<quint32, int> m_index;
    QStringList m_warnings;
};

} // namespace Vrel::Glent::Sim
