/*
 * Builds camera poses from an eye and a target, and blends two poses component by component.
 */
#include "Engine/Scene/Aspect.h"

namespace Vrel::Glent::Engine {

// The centre is placed one unit from the eye towards the target: eye (0,0,0) and target (0,0,5)
// give centre (0,0,1). When the target equals the eye, normalized() yields the zero vector, so the
// centre equals the eye.
Aspect::Aspect(const QVector3D &eyePos, const QVector3D &target)
    : eye(eyePos), center(eyePos + (target - eyePos).normalized())
{
}

void lerp(QVector3D &out, const QVector3D &a, const QVector3D &b, double t)
{
    // The blend is computed in double and narrowed to float.
    out = QVector3D(float((1 - t) * a.x() + t * b.x()), float((1 - t) * a.y() + t * b.y()),
                    float((1 - t) * a.z() + t * b.z()));
}

// The blended centre is passed as a target, so the constructor puts it back at one unit from the
// blended eye.
Aspect lerp(const Aspect &a, const Aspect &b, float t)
{
    QVector3D eye, center;
    lerp(eye, a.eye, b.eye, t);
    lerp(center, a.center, b.center, t);
    return Aspect(eye, center);
}

} // namespace Vrel::Glent::Engine
