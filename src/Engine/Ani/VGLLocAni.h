#pragma once

#include "Engine/Ani/VGLArrAni.h"

namespace Vrel::Glent::Engine {
class ILocation;
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Engine::Ani {

// A location change: the arrangement change toward the target location's first arrangement,
// switching the location at the midpoint. Without a current location the target is shown at
// once, without animation.
class VGLLocAni : public VGLArrAni
{
    Q_OBJECT

public:
    explicit VGLLocAni(QSharedPointer<ILocation> target, QObject *parent = nullptr);
    ~VGLLocAni() override;

    void start(QAbstractAnimation::DeletionPolicy policy = KeepWhenStopped);

protected:
    void changePhase() override;

private:
    QSharedPointer<ILocation> m_current;
    QSharedPointer<ILocation> m_target;
};

} // namespace Vrel::Glent::Engine::Ani
