/*
 * At the midpoint, runs the base step first, then advances the project's current location to its
 * next arrangement.
 */
#include "Engine/Ani/VGLNextArrAni.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"

namespace Vrel::Glent::Engine::Ani {

VGLNextArrAni::VGLNextArrAni(QObject *parent) : VGLArrAni(parent) {}

void VGLNextArrAni::changePhase()
{
    const QSharedPointer<VrelProject> project = m_project; // the base releases its reference
    VGLArrAni::changePhase();
    if (project) {
        if (QSharedPointer<ILocation> loc = project->currentLocation())
            loc->nextArrangement();
    }
}

} // namespace Vrel::Glent::Engine::Ani
