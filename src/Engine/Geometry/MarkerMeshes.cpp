#include "Engine/Geometry/MarkerMeshes.h"

#include <QPointF>
#include <QVector>
#include <QtMath>
#include <array>

namespace Vrel::Glent::Engine {

namespace {

constexpr float BOTTOM = 12.0f;
constexpr float TOP = 110.0f;
constexpr float HALF_THICKNESS = 1.5f;

// Extrudes a star-shaped outline (every point visible from `centre`, counter-clockwise in X-Z)
// into a slab: a fan on the front (-Y) and the back (+Y), and one flat-shaded quad per side.
void extrude(const QVector<QPointF> &outline, const QPointF &centre, QVector<Vertex> &v,
             QVector<unsigned short> &idx)
{
    const int m = outline.size();
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? -HALF_THICKNESS : HALF_THICKNESS;
        const float ny = side == 0 ? -1.0f : 1.0f;
        const unsigned short base = static_cast<unsigned short>(v.size());
        v.append(Vertex(float(centre.x()), y, float(centre.y()), 0, ny, 0));
        for (const QPointF &p : outline)
            v.append(Vertex(float(p.x()), y, float(p.y()), 0, ny, 0));
        for (int i = 0; i < m; ++i) {
            const auto a = static_cast<unsigned short>(base + 1 + i);
            const auto b = static_cast<unsigned short>(base + 1 + (i + 1) % m);
            // Front faces -Y: seen from there the outline runs clockwise; keep faces outward.
            idx << base << (side == 0 ? a : b) << (side == 0 ? b : a);
        }
    }
    for (int i = 0; i < m; ++i) {
        const QPointF &p = outline[i];
        const QPointF &q = outline[(i + 1) % m];
        const float dx = float(q.x() - p.x()), dz = float(q.y() - p.y());
        const float len = qSqrt(dx * dx + dz * dz);
        const float nx = len > 0 ? dz / len : 0.0f, nz = len > 0 ? -dx / len : 0.0f;
        const auto base = static_cast<unsigned short>(v.size());
        v.append(Vertex(float(p.x()), -HALF_THICKNESS, float(p.y()), nx, 0, nz));
        v.append(Vertex(float(q.x()), -HALF_THICKNESS, float(q.y()), nx, 0, nz));
        v.append(Vertex(float(q.x()), HALF_THICKNESS, float(q.y()), nx, 0, nz));
        v.append(Vertex(float(p.x()), HALF_THICKNESS, float(p.y()), nx, 0, nz));
        idx << base << static_cast<unsigned short>(base + 1) << static_cast<unsigned short>(base + 2);
        idx << base << static_cast<unsigned short>(base + 2) << static_cast<unsigned short>(base + 3);
    }
}

QVector<QPointF> circle(const QPointF &c, double r, int steps)
{
    QVector<QPointF> pts;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps - M_PI / 2;
        pts.append(QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a)));
    }
    return pts;
}

// Intrusion: an exclamation mark 34 wide, a tapering bar over a round dot.
Surface buildIntrusion()
{
    QVector<Vertex> v;
    QVector<unsigned short> idx;
    const QVector<QPointF> bar{{-8.0, 42.0}, {8.0, 42.0}, {17.0, TOP}, {-17.0, TOP}};
    extrude(bar, QPointF(0.0, 76.0), v, idx);
    const double r = 12.0;
    extrude(circle(QPointF(0.0, BOTTOM + r), r, 24), QPointF(0.0, BOTTOM + r), v, idx);
    return Surface(v.constData(), idx.constData(), unsigned(v.size()), unsigned(idx.size()));
}

// Fire: a flame 74 wide, a round body with a tall central tongue and two side tongues.
Surface buildFire()
{
    const QPointF c(0.0, 48.0);
    const double body = 36.0;
    const int steps = 72;
    QVector<QPointF> pts;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps - M_PI / 2; // start at the bottom
        double r = body;
        const double s = qSin(a);
        if (s > 0) {
            // Tongues: the tallest straight up, two beside it, two small ones low on the flanks.
            auto tongue = [a](double at, double height, double width) {
                const double d = (a - at) / width;
                return height * qExp(-d * d);
            };
            const double up = M_PI / 2;
            r += qMax(tongue(up, 40.0, 0.17),
                      qMax(tongue(up - 0.62, 24.0, 0.13), tongue(up + 0.62, 24.0, 0.13)));
            r += qMax(tongue(up - 1.15, 10.0, 0.12), tongue(up + 1.15, 10.0, 0.12));
        }
        pts.append(QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a)));
    }
    // Scale the outline exactly onto the sign's box: 74 wide, from BOTTOM to TOP.
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const QPointF &p : qAsConst(pts)) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minZ = qMin(minZ, p.y());
        maxZ = qMax(maxZ, p.y());
    }
    const double sx = 74.0 / (maxX - minX), sz = (TOP - BOTTOM) / (maxZ - minZ);
    auto place = [&](const QPointF &p) {
        return QPointF((p.x() - (minX + maxX) / 2) * sx, BOTTOM + (p.y() - minZ) * sz);
    };
    for (QPointF &p : pts)
        p = place(p);
    QVector<Vertex> v;
    QVector<unsigned short> idx;
    extrude(pts, place(c), v, idx);
    return Surface(v.constData(), idx.constData(), unsigned(v.size()), unsigned(idx.size()));
}

// Leakage: a drop 63 wide, a circle with tangents up to a point at the top.
Surface buildLeakage()
{
    const double r = 31.5;
    const QPointF c(0.0, BOTTOM + r);
    const double d = TOP - c.y();      // centre to tip
    const double alpha = qAcos(r / d); // tangent point angle from the vertical
    QVector<QPointF> pts;
    const int steps = 48;
    // Arc from the right tangent point round the bottom to the left one (counter-clockwise when
    // seen with X right and Z up means increasing angle; run it that way).
    const double from = M_PI / 2 + alpha, to = M_PI / 2 - alpha + 2 * M_PI;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        pts.append(QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a)));
    }
    pts.append(QPointF(c.x(), TOP));
    QVector<Vertex> v;
    QVector<unsigned short> idx;
    extrude(pts, c, v, idx);
    return Surface(v.constData(), idx.constData(), unsigned(v.size()), unsigned(idx.size()));
}

} // namespace

Surface *markerSurface(int kind)
{
    static std::array<Surface, MARKER_COUNT> markers{buildIntrusion(), buildFire(), buildLeakage()};
    if (kind < 0 || kind >= MARKER_COUNT)
        return nullptr;
    return &markers[size_t(kind)];
}

} // namespace Vrel::Glent::Engine
