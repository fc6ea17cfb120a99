#pragma once

#include <QColor>

namespace Vrel::Glent::Logic::Controls {

// The alternative colour set of one building: some of its lights are shown green, others in blue
// with their brightness drawn inverted. Which set a light gets follows from its device identifier.
namespace ExoticColors {

enum class Set { None, Green, Inverted };

Set setOf(int devId);
const QColor &green();
const QColor &blue();

} // namespace ExoticColors

} // namespace Vrel::Glent::Logic::Controls
