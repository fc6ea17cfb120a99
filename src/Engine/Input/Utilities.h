#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QVector3D>

namespace Vrel::Core::Utilities {

// Linear interpolation (1 - t) * a + t * b.
float lerp(float a, float b, float t);
double lerp(double a, double b, double t);
QPointF lerp(const QPointF &a, const QPointF &b, double t);

// Window coordinates (x, y in pixels of the viewport, z in 0..1 for near..far) back through the
// inverse of m (projection x view x model) into the space m maps from. A singular m gives the
// origin.
QVector3D vglUnProject(const QVector3D &win, const QMatrix4x4 &m, const QRect &vp);

// True when p1 and p2 lie on the same side of the line a-b (a point on the line counts for both).
bool SameSide(const QVector3D &p1, const QVector3D &p2, const QVector3D &a, const QVector3D &b);
// True when p, taken in the plane of the triangle, lies inside it or on one of its edges.
bool IsPointInTri(const QVector3D &p, const QVector3D &a, const QVector3D &b, const QVector3D &c);

// Whether the segment p0-p1 crosses the triangle a-b-c; t is the parameter of the crossing along
// the segment (0 at p0, 1 at p1). A degenerate triangle or a segment parallel to its plane is
// never crossed.
bool LineCrossPlane(const QVector3D &p0, const QVector3D &p1, const QVector3D &a, const QVector3D &b,
                    const QVector3D &c, float &t);
// The same, returning the crossing point.
bool LineCrossPlane(const QVector3D &p0, const QVector3D &p1, const QVector3D &a, const QVector3D &b,
                    const QVector3D &c, QVector3D &crossing);

// Chart scale helpers: the power of ten below x (period(7) = 1, period(250) = 100,
// period(0.5) = 0.1, period(0) = 1) and the digits a value of that size is shown with.
float period(float x);
int numDigits(float x);

} // namespace Vrel::Core::Utilities
