#pragma once

// The equipment types a building description may name, and the group each one joins.

#include <QString>

namespace Vrel::Glent::Tools::Building {

class EquipmentKinds
{
public:
    static bool isKnown(const QString &type);
    // "Lighting", "Climate", "Mechanics", "Alarm", "Access" or "Handling".
    static QString groupOf(const QString &type);
};

} // namespace Vrel::Glent::Tools::Building
