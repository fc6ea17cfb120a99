/*
 * Defines the base destructor and the loopback step that moves a closeness level by 10, kept
 * within 0..100.
 */
#include "Logic/Engineries/Mechanics/MechObject.h"

#include <algorithm>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

MechObject::~MechObject() = default;

// Examples: opening from 5 gives max(-5, 0) = 0; closing from 95 gives 100 because 95 >= 90; Still
// returns the level unchanged.
int MechObject::stepLevel(int level, int motion)
{
    if (motion == Opening)
        return std::max(level - DemoLevelStep, 0);
    if (motion == Closing)
        return level >= 100 - DemoLevelStep ? 100 : level + DemoLevelStep;
    return level;
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
