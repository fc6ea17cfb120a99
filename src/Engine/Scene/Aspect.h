#pragma once

#include <QMetaType>
#include <QVector3D>

namespace Vrel::Glent::Engine {

// A camera pose: the eye and a centre one unit away in the viewing direction (Z is up).
class Aspect
{
public:
    Aspect() : eye(0, 0, 0), center(0, 0, 1) {}
    Aspect(const QVector3D &eyePos, const QVector3D &target);

    QVector3D eye;
    QVector3D center;

    bool operator==(const Aspect &o) const { return eye == o.eye && center == o.center; }
    bool operator!=(const Aspect &o) const { return !(*this == o); }
};

// Linear interpolation of eye and centre; the result's centre is again one unit from its eye
// (or equal to it when the interpolated direction vanishes).
Aspect lerp(const Aspect &a, const Aspect &b, float t);
void lerp(QVector3D &out, const QVector3D &a, const QVector3D &b, double t);

} // namespace Vrel::Glent::Engine

Q_DECLARE_METATYPE(Vrel::Glent::Engine::Aspect)
