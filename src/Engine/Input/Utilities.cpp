/*
 * Small geometry and numeric helpers: linear interpolation, unprojection from window to model
 * space, and a segment-against-triangle test built from a plane intersection followed by same-side
 * checks. period and numDigits work out powers of ten for chart scales.
 */
#include "Engine/Input/Utilities.h"

#include <QVector4D>
#include <cmath>

namespace Vrel::Core::Utilities {

namespace {
// Qt's own cross and dot products are not inlined; picking runs them for every triangle.
inline QVector3D cross(const QVector3D &a, const QVector3D &b)
{
    return QVector3D(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                     a.x() * b.y() - a.y() * b.x());
}
inline float dot(const QVector3D &a, const QVector3D &b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}
} // namespace

float lerp(float a, float b, float t)
{
    return (1.0f - t) * a + t * b;
}

double lerp(double a, double b, double t)
{
    return (1.0 - t) * a + t * b;
}

QPointF lerp(const QPointF &a, const QPointF &b, double t)
{
    return (1.0 - t) * a + t * b;
}

QVector3D vglUnProject(const QVector3D &win, const QMatrix4x4 &m, const QRect &vp)
{
    // Pixels become -1..1 over the viewport's inclusive span. QRect's right is left + width - 1,
    // hence the + 1. For example, x 400 in a 0..799 viewport gives 0.
    const float nx = (win.x() - float(vp.left())) * 2.0f / float(vp.right() - vp.left() + 1) - 1.0f;
    const float ny = (win.y() - float(vp.top())) * 2.0f / float(vp.bottom() - vp.top() + 1) - 1.0f;
    const float nz = 2.0f * win.z() - 1.0f;
    bool invertible = false;
    const QMatrix4x4 inv = m.inverted(&invertible);
    if (!invertible)
        return QVector3D();
    return (inv * QVector4D(nx, ny, nz, 1.0f)).toVector3DAffine();
}

bool SameSide(const QVector3D &p1, const QVector3D &p2, const QVector3D &a, const QVector3D &b)
{
    const QVector3D ab = b - a;
    const QVector3D c1 = cross(ab, p1 - a);
    const QVector3D c2 = cross(ab, p2 - a);
    // The cross products of the edge with each point face the same way when both points lie on one
    // side. A zero product counts as the same side.
    return dot(c1, c2) >= 0.0f;
}

bool IsPointInTri(const QVector3D &p, const QVector3D &a, const QVector3D &b, const QVector3D &c)
{
    return SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

bool LineCrossPlane(const QVector3D &p0, const QVector3D &p1, const QVector3D &a, const QVector3D &b,
                    const QVector3D &c, float &t)
{
    const QVector3D n = cross(b - a, c - a);
    const QVector3D dir = p1 - p0;
    const float denom = dot(n, dir);
    if (denom == 0.0f)
        return false; // parallel, or a degenerate triangle (zero normal)
    // Solves the plane equation n·x = n·a for the segment parameter.
    const float s = (dot(n, a) - dot(n, p0)) / denom;
    if (!(s >= 0.0f && s <= 1.0f)) // also refuses NaN
        return false;
    t = s;
    // t is written before the inside test, so it may change even when false is returned.
    return IsPointInTri(p0 + s * dir, a, b, c);
}

bool LineCrossPlane(const QVector3D &p0, const QVector3D &p1, const QVector3D &a, const QVector3D &b,
                    const QVector3D &c, QVector3D &crossing)
{
    float t = 0.0f;
    if (!LineCrossPlane(p0, p1, a, b, c, t))
        return false;
    crossing = p0 + t * (p1 - p0);
    return true;
}

float period(float x)
{
    if (x == 0.0f)
        return 1.0f;
    // trunc gives the exponent for x >= 1, but below 1 it rounds toward zero, so one is
    // subtracted. For example, log10(0.25) ≈ -0.6 truncates to 0 and ends at -1.
    double e = std::trunc(std::log10(double(x)));
    if (x < 1.0f)
        e -= 1.0;
    return float(std::pow(10.0, e));
}

int numDigits(float x)
{
    const double a = std::fabs(double(x));
    if (a <= 1.0)
        return 3;
    // Three minus the magnitude's exponent, rounded up and floored at 0. For example, 50 gives
    // ceil(1.30) = 2 and 5000 gives ceil(-0.70) = 0.
    const double d = std::ceil(3.0 - std::log10(a));
    return d > 0.0 ? int(d) : 0;
}

} // namespace Vrel::Core::Utilities
