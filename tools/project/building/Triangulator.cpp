/*
 * Triangulates by ear clipping. signedArea uses the shoelace sum, and triangulate relies on it to
 * put the vertex ring in counter-clockwise order. It then repeatedly drops collinear middle points
 * or clips the first convex corner whose triangle holds no other ring point, emitting each clipped
 * corner as an index triple into the original polygon.
 */
#include "Triangulator.h"

#include <cmath>

namespace Vrel::Glent::Tools::Building {

double Triangulator::signedArea(const QPolygonF &poly)
{
    double a = 0;
    for (int i = 0, n = poly.size(); i < n; ++i) {
        const QPointF &p = poly[i];
        const QPointF &q = poly[(i + 1) % n];
        // The shoelace sum for the unit square (0,0),(1,0),(1,1),(0,1) is 2, which halves to an
        // area of 1.
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
}

static double cross(const QPointF &a, const QPointF &b, const QPointF &c)
{
    // The result is positive when c lies left of the line a→b, that is, when the turn is
    // counter-clockwise.
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

static bool inside(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    // The tolerance counts points on an edge as inside, so such points block the ear.
    return cross(a, b, p) >= -1e-9 && cross(b, c, p) >= -1e-9 && cross(c, a, p) >= -1e-9;
}

QVector<int> Triangulator::triangulate(const QPolygonF &poly)
{
    QVector<int> out;
    const int n = poly.size();
    if (n < 3)
        return out;
    QVector<int> ring(n);
    // A clockwise ring is reversed, so convex corners always have a positive turn.
    const bool ccw = signedArea(poly) > 0;
    for (int i = 0; i < n; ++i)
        ring[i] = ccw ? i : n - 1 - i;

    // guard caps the passes at 4n² so that a ring that never shrinks cannot loop forever.
    int guard = 0;
    while (ring.size() > 3 && guard < 4 * n * n) {
        ++guard;
        bool clipped = false;
        const int m = ring.size();
        for (int i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const QPointF &a = poly[ia], &b = poly[ib], &c = poly[ic];
            const double turn = cross(a, b, c);
            if (turn <= 1e-9) {
                if (std::abs(turn) <= 1e-9) { // collinear: drop the middle point
                    ring.remove(i);
                    clipped = true;
                    break;
                }
                continue; // reflex corner
            }
            bool ear = true;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic)
                    continue;
                // A vertex at the same position as a corner is skipped, so duplicated points do
                // not block an ear.
                if (poly[j] == a || poly[j] == b || poly[j] == c)
                    continue;
                if (inside(poly[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear)
                continue;
            out << ia << ib << ic;
            ring.remove(i);
            clipped = true;
            break;
        }
        // If a full pass clips nothing, the whole result is dropped, including triangles already
        // emitted.
        if (!clipped)
            return {};
    }
    // The last three points are emitted only when they are not degenerate.
    if (ring.size() == 3 && cross(poly[ring[0]], poly[ring[1]], poly[ring[2]]) > 1e-9)
        out << ring[0] << ring[1] << ring[2];
    return out;
}

} // namespace Vrel::Glent::Tools::Building
