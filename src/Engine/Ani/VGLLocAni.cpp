/*
 * Turns the arrangement animation into a location change. The constructor records the current
 * location and aims at the target's first arrangement. Start runs the animation inside the
 * project's begin and end location change. With no current location, start applies the midpoint
 * step at once. changePhase switches the location before the base sets the arrangement and
 * releases the project.
 */
#include "Engine/Ani/VGLLocAni.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"

namespace Vrel::Glent::Engine::Ani {

VGLLocAni::VGLLocAni(QSharedPointer<ILocation> target, QObject *parent)
    : VGLArrAni(parent), m_target(std::move(target))
{
    if (!m_project || !m_target)
        return;
    m_current = m_project->currentLocation();
    const Arrangement first = m_target->getFirstArrangement();
    if (m_current) {
        // The first argument is ignored; the base reads the project's arrangement itself.
        setArrangements(m_project->currentArrangement(), first);
    } else {
        // With no current location, all three arrangements equal the target's first one, so
        // nothing moves.
        m_from = first;
        m_to = first;
        m_working = first;
    }
}

VGLLocAni::~VGLLocAni() = default;

void VGLLocAni::start(QAbstractAnimation::DeletionPolicy policy)
{
    if (!m_current) {
        // The first location is shown without animation; this object never runs, so it goes
        // here when it was meant to go when stopped.
        changePhase();
        if (policy == DeleteWhenStopped)
            deleteLater();
        return;
    }
    if (m_project)
        m_project->beginLocChange();
    if (ISceneHost *host = ISceneHost::get())
        host->clearLabels();
    VGLArrAni::start(policy);
}

void VGLLocAni::changePhase()
{
    if (m_project && m_target) {
        QSharedPointer<VrelProject> project = m_project;
        project->setCurrent(m_target->GetId());
        project->endLocChange();
    }
    VGLArrAni::changePhase();
}

} // namespace Vrel::Glent::Engine::Ani
