/*
 * Runs an arrangement change in two halves of one second. The project is taken from the scene host
 * once, at construction. Start resets the phase and hides the scene. The first half interpolates
 * models and aspect and collapses the interface. Crossing the midpoint calls the overridable
 * changePhase once; it sets the exact target, restores the interface and drops the project.
 */
#include "Engine/Ani/VGLArrAni.h"

#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"

namespace Vrel::Glent::Engine::Ani {

VGLArrAni::VGLArrAni(QObject *parent) : QAbstractAnimation(parent)
{
    // Without a host m_project stays null, so setArrangements and the interpolation do nothing.
    if (ISceneHost *host = ISceneHost::get())
        m_project = host->project();
}

VGLArrAni::~VGLArrAni() = default;

void VGLArrAni::setArrangements(const Arrangement &from, const Arrangement &to)
{
    Q_UNUSED(from)
    if (!m_project)
        return;
    m_from = m_project->currentArrangement();
    m_to = to;
    m_working = m_from;
}

void VGLArrAni::start(QAbstractAnimation::DeletionPolicy policy)
{
    m_phase = 1;
    if (ISceneHost *host = ISceneHost::get()) {
        host->clearGadjets();
        host->hide(true);
    }
    QAbstractAnimation::start(policy);
}

void VGLArrAni::updateCurrentTime(int ms)
{
    // For example, ms = 750 gives x = 0.75, so phase2 receives 0.5.
    const float x = float(ms) / 1000.0f;
    if (x <= 0.5f) {
        phase1(2.0f * x);
        return;
    }
    // m_phase makes changePhase run once, even when the first tick already lies past the midpoint.
    if (m_phase == 1) {
        m_phase = 2;
        changePhase();
    }
    phase2((x - 0.5f) * 2.0f);
}

void VGLArrAni::phase1(float s)
{
    if (m_project) {
        lerpArr(s);
        m_project->setCurrentArrangement(m_working);
    }
    if (ISceneHost *host = ISceneHost::get())
        host->collapse(s);
}

void VGLArrAni::phase2(float s)
{
    if (ISceneHost *host = ISceneHost::get())
        host->collapse(1.0f - s);
}

void VGLArrAni::lerpArr(float s)
{
    for (auto it = m_from.models.constBegin(); it != m_from.models.constEnd(); ++it) {
        ModelInfo target;
        // A model missing from the target fades to alpha 0. A model only in the target is never
        // added to m_working.
        target.alpha = 0.0f;
        auto t = m_to.models.constFind(it.key());
        if (t != m_to.models.constEnd())
            target = t.value();
        const ModelInfo &f = it.value();
        ModelInfo &w = m_working.models[it.key()];
        w.x = (1 - s) * f.x + s * target.x;
        w.y = (1 - s) * f.y + s * target.y;
        w.z = (1 - s) * f.z + s * target.z;
        w.alpha = (1 - s) * f.alpha + s * target.alpha;
    }
    m_working.aspect = lerp(m_from.aspect, m_to.aspect, s);
}

void VGLArrAni::changePhase()
{
    QSharedPointer<VrelProject> project = m_project;
    if (project)
        project->setCurrentArrangement(m_to);
    if (ISceneHost *host = ISceneHost::get()) {
        host->hide(false);
        host->showLines(true);
        if (project) {
            QVector<QSharedPointer<ISceneWidget>> widgets = project->currentWidgets();
            host->showWidgets(widgets);
        }
    }
    if (project)
        emit project->aspectChangeFinished();
    // Subclasses that need the project after this call must copy the pointer first.
    m_project.reset();
}

} // namespace Vrel::Glent::Engine::Ani
