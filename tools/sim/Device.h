#pragma once

#include "Logic/Project/Records/EngineryTypes.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace Vrel::Glent::Sim {

// Equipment kinds: the project's type codes (Kind::Fan, ...).
using Kind = Logic::Project::EngineryTypes;

// One addressable piece of the building: an equipment record or a group record of the project.
struct Device
{
    quint32 id = 0; // the upper 24 bits of the device's link identifiers (id * 256 + channel)
    QString type;   // type text (equipment) or group kind (groups), as the project writes it
    int kind = Kind::Unknown;
    QString name;
    bool isGroup = false;
    QVector<quint32> groups;  // the groups that list this device, in project order
    QVector<quint32> members; // a group's members, in project order
    int positions = 0;        // a dimming light's brightness positions, as the project gives them
    QVector<QPair<qint32, qint32>> scenes; // a dynamic light's scenes: (identifier, value), in project order

    quint32 variable(quint32 channel) const { return id << 8 | (channel & 0xFF); }
};

} // namespace Vrel::Glent::Sim
