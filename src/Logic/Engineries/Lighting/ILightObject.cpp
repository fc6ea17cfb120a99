/*
 * Base light behaviour: after each decoded report, republishes the light's validity, then
 * announces the change.
 */
#include "Logic/Engineries/Lighting/ILightObject.h"

namespace Vrel::Glent::Logic::Engineries {

ILightObject::~ILightObject() = default;

void ILightObject::reported()
{
    setValid(isValid());
    emit changed();
}

} // namespace Vrel::Glent::Logic::Engineries
