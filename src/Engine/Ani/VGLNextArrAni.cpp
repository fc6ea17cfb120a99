#include "Engine/Ani/VGLNextArrAni.h"

#include "Engine/ILocation.h"
#include "Engine/VrelProject.h"

namespace Vrel {
namespace Glent {
namespace Engine {
namespace Ani {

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

} // namespace Ani
} // namespace Engine
} // namespace Glent
} // namespace Vrel
