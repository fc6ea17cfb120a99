/*
 * Interpolates between two camera aspects over 200 ms. Each step reaches the target's setAspect
 * slot through a string-based connection made at start. When the animation finishes, the scene
 * host shows its lines again and the object drops its signal connections.
 */
#include "Engine/Ani/VGLAspectAni.h"

#include "Engine/Scene/ISceneHost.h"

#include <QDebug>

namespace Vrel::Glent::Engine::Ani {

VGLAspectAni::VGLAspectAni(QObject *parent) : QAbstractAnimation(parent)
{
    qRegisterMetaType<Aspect>("Aspect");
    connect(this, &QAbstractAnimation::finished, this, &VGLAspectAni::OnStop);
}

void VGLAspectAni::setAspects(const Aspect &from, const Aspect &to)
{
    m_from = from;
    m_to = to;
}

void VGLAspectAni::start(QAbstractAnimation::DeletionPolicy policy)
{
    if (m_target)
        connect(this, SIGNAL(lerpAspect(Aspect)), m_target, SLOT(setAspect(Aspect)));
    else
        qWarning() << "VGLAspectAni::start: no target";
    QAbstractAnimation::start(policy);
}

void VGLAspectAni::OnStop()
{
    if (ISceneHost *host = ISceneHost::get())
        host->showLines(true);
    disconnect();
}

void VGLAspectAni::updateCurrentTime(int ms)
{
    // ms / 200 runs from 0 to 1 over the duration.
    emit lerpAspect(lerp(m_from, m_to, float(ms) / 200.0f));
}

} // namespace Vrel::Glent::Engine::Ani
