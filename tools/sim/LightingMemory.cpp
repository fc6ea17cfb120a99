#include "LightingMemory.h"

namespace Vrel::Glent::Sim {

// Finds the building's direct LightingMemory child, or creates one that is parented, and so owned,
// by the building.
LightingMemory &LightingMemory::of(QObject &building)
{
    if (auto *memory = building.findChild<LightingMemory *>(QString(), Qt::FindDirectChildrenOnly))
        return *memory;
    return *new LightingMemory(&building);
}

} // namespace Vrel::Glent::Sim
