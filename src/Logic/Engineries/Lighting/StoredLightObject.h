#pragma once

#include "Logic/Engineries/Lighting/ILightObject.h"

#include <QSharedPointer>

namespace Vrel::Glent::Logic::Engineries {

// A member of a lighting group with the two scenes the group stored for it (null until stored).
struct StoredLightObject
{
    QSharedPointer<ILightObject> light;
    QSharedPointer<ILightScene> scene1;
    QSharedPointer<ILightScene> scene2;
};

} // namespace Vrel::Glent::Logic::Engineries
