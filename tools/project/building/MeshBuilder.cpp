/*
 * Builds one OutModel from shapes. Every helper ends in triangle(), quad() or polygon(), which
 * append fresh vertices to m_model and indices to the list of the given Piece. The normal of a
 * face follows the counter-clockwise winding of its corners, so the order in which corners are
 * passed decides which way the face points. finish() then writes the pieces in QMap key order.
 */
#include "MeshBuilder.h"

#include "Triangulator.h"

#include <QtMath>
#include <tuple>

namespace Vrel::Glent::Tools::Building {

// Comparing kind first puts every construction before any surface or navigation range in finish().
// Pieces with equal colour but a different id or role stay separate ranges.
bool MeshBuilder::Piece::operator<(const Piece &o) const
{
    // Opaque constructions first, translucent ones (glass) after them, so they blend over the rest.
    const bool t = qAlpha(color) < 255, ot = qAlpha(o.color) < 255;
    return std::tie(kind, t, color, id, role) < std::tie(o.kind, ot, o.color, o.id, o.role);
}

MeshBuilder::MeshBuilder(int modelId)
{
    m_model.id = modelId;
}

// Each call makes a new vertex. Only one polygon() call shares vertices between its triangles, so
// neighbouring faces keep their own normals and edges stay sharp.
int MeshBuilder::addVertex(const QVector3D &p, const QVector3D &n)
{
    m_model.vertices.append({p.x(), p.y(), p.z(), n.x(), n.y(), n.z()});
    return m_model.vertices.size() - 1;
}

void MeshBuilder::triangle(const Piece &p, const QVector3D &a, const QVector3D &b, const QVector3D &c)
{
    // The normal follows the right-hand rule over a-b-c. A degenerate triangle is dropped before
    // m_pieces[p] is touched, so it leaves no entry behind.
    QVector3D n = QVector3D::crossProduct(b - a, c - a);
    if (n.lengthSquared() < 1e-12)
        return;
    n.normalize();
    QVector<unsigned> &idx = m_pieces[p];
    idx << unsigned(addVertex(a, n)) << unsigned(addVertex(b, n)) << unsigned(addVertex(c, n));
}

void MeshBuilder::quad(const Piece &p, const QVector3D &a, const QVector3D &b, const QVector3D &c,
                       const QVector3D &d)
{
    // When a, b and c are collinear (for example b equal to a in a quad that narrows to a
    // triangle), the normal is taken from a-c-d instead. The quad is dropped only if both halves
    // are degenerate.
    QVector3D n = QVector3D::crossProduct(b - a, c - a);
    if (n.lengthSquared() < 1e-12)
        n = QVector3D::crossProduct(c - a, d - a);
    if (n.lengthSquared() < 1e-12)
        return;
    n.normalize();
    const unsigned ia = unsigned(addVertex(a, n)), ib = unsigned(addVertex(b, n)),
                   ic = unsigned(addVertex(c, n)), id = unsigned(addVertex(d, n));
    m_pieces[p] << ia << ib << ic << ia << ic << id;
}

void MeshBuilder::upright(const Piece &p, const QPointF &a, const QPointF &b, double z0, double z1,
                          const QPointF &facing)
{
    const QPointF d = b - a;
    const bool flip = (d.y() * facing.x() - d.x() * facing.y()) < 0; // right of a->b is (d.y, -d.x)
    // Without a flip the quad's normal is the right of a->b, and the ends swap when facing lies on
    // its left. Example: a=(0,0), b=(1,0), facing=(0,-1) gives 1, so there is no flip and the
    // normal is (0,-1,0).
    const QPointF s = flip ? b : a, e = flip ? a : b;
    quad(p, QVector3D(float(s.x()), float(s.y()), float(z0)),
         QVector3D(float(e.x()), float(e.y()), float(z0)), QVector3D(float(e.x()), float(e.y()), float(z1)),
         QVector3D(float(s.x()), float(s.y()), float(z1)));
}

void MeshBuilder::polygon(const Piece &p, const QPolygonF &poly, double z, bool up)
{
    const QVector<int> tris = Triangulator::triangulate(poly);
    const QVector3D n(0, 0, up ? 1 : -1);
    QVector<unsigned> &idx = m_pieces[p];
    // local maps each polygon corner to its model vertex, made when a triangle first uses it.
    QVector<int> local(poly.size(), -1);
    for (int i = 0; i < tris.size(); i += 3) {
        // Triangulator's order is kept for an upward face. A downward face swaps the last two
        // corners, which reverses the winding to suit the normal (0,0,-1).
        const int order[3] = {tris[i], up ? tris[i + 1] : tris[i + 2], up ? tris[i + 2] : tris[i + 1]};
        for (int k : order) {
            if (local[k] < 0)
                local[k] = addVertex(QVector3D(float(poly[k].x()), float(poly[k].y()), float(z)), n);
            idx << unsigned(local[k]);
        }
    }
}

void MeshBuilder::prism(const Piece &p, const QPolygonF &poly, double z0, double z1, bool bottom)
{
    polygon(p, poly, z1, true);
    if (bottom)
        polygon(p, poly, z0, false);
    // For a clockwise outline each edge is walked backwards, so the side quad's normal, which is
    // the right of a->b, points outward either way.
    const bool ccw = Triangulator::signedArea(poly) > 0;
    for (int i = 0, n = poly.size(); i < n; ++i) {
        QPointF a = poly[i], b = poly[(i + 1) % n];
        if (!ccw)
            std::swap(a, b);
        quad(p, QVector3D(float(a.x()), float(a.y()), float(z0)),
             QVector3D(float(b.x()), float(b.y()), float(z0)),
             QVector3D(float(b.x()), float(b.y()), float(z1)),
             QVector3D(float(a.x()), float(a.y()), float(z1)));
    }
}

void MeshBuilder::wallBox(const Piece &p, const QPointF &a, const QPointF &b, double thickness, double z0,
                          double z1, bool ends)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len < 1e-6 || z1 <= z0)
        return;
    // n is the left perpendicular of a->b, half the thickness long. For a=(0,0), b=(10,0) and
    // thickness 2, n is (0,1), and the counter-clockwise top is (0,-1),(10,-1),(10,1),(0,1). No
    // bottom face is made.
    const QPointF n(-d.y() / len * thickness / 2, d.x() / len * thickness / 2);
    const QPolygonF poly(QVector<QPointF>{a - n, b - n, b + n, a + n});
    polygon(p, poly, z1, true);
    auto v = [](const QPointF &q, double z) { return QVector3D(float(q.x()), float(q.y()), float(z)); };
    quad(p, v(a - n, z0), v(b - n, z0), v(b - n, z1), v(a - n, z1));
    quad(p, v(b + n, z0), v(a + n, z0), v(a + n, z1), v(b + n, z1));
    // The corners of each cap are ordered so its normal points away from the box: along a->b at b,
    // and against it at a.
    if (ends) {
        quad(p, v(b - n, z0), v(b + n, z0), v(b + n, z1), v(b - n, z1));
        quad(p, v(a + n, z0), v(a - n, z0), v(a - n, z1), v(a + n, z1));
    }
}

void MeshBuilder::box(const Piece &p, const QVector3D &lo, const QVector3D &hi)
{
    const QPolygonF poly(QVector<QPointF>{QPointF(lo.x(), lo.y()), QPointF(hi.x(), lo.y()),
                                          QPointF(hi.x(), hi.y()), QPointF(lo.x(), hi.y())});
    // prism() is called without bottom, so the box has no underside.
    prism(p, poly, lo.z(), hi.z());
}

QPolygonF MeshBuilder::circle(const QPointF &c, double r, int segments)
{
    QPolygonF poly;
    for (int i = 0; i < segments; ++i) {
        // Corners start at angle 0 and run counter-clockwise, which is the order prism() and
        // polygon() need.
        const double a = 2 * M_PI * i / segments;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

void MeshBuilder::disc(const Piece &p, const QPointF &c, double r, double z, int segments)
{
    polygon(p, circle(c, r, segments), z);
}

void MeshBuilder::ring(const Piece &p, const QPointF &c, double r0, double r1, double z, int segments)
{
    const QPolygonF in = circle(c, r0, segments), out = circle(c, r1, segments);
    auto v = [z](const QPointF &q) { return QVector3D(float(q.x()), float(q.y()), float(z)); };
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        // With r1 > r0 the winding of each segment quad makes its normal point up.
        quad(p, v(in[i]), v(out[i]), v(out[j]), v(in[j]));
    }
}

void MeshBuilder::sector(const Piece &p, const QPointF &apex, double dirDeg, double spreadDeg, double r,
                         double z, int segments)
{
    QPolygonF poly;
    poly << apex;
    // The fan has segments + 1 arc points after the apex. For dirDeg 90, spreadDeg 60 and 8
    // segments it runs from 60° to 120° in 7.5° steps, 10 corners in all.
    for (int i = 0; i <= segments; ++i) {
        const double a = qDegreesToRadians(dirDeg - spreadDeg / 2 + spreadDeg * i / segments);
        poly << QPointF(apex.x() + r * std::cos(a), apex.y() + r * std::sin(a));
    }
    polygon(p, poly, z);
}

void MeshBuilder::cylinder(const Piece &p, const QPointF &c, double r, double z0, double z1, int segments)
{
    prism(p, circle(c, r, segments), z0, z1);
}

void MeshBuilder::cone(const Piece &p, const QPointF &c, double r, double z0, double z1, int segments)
{
    // Only the mantle is made, with no base disc. Counter-clockwise base corners make each normal
    // point outward.
    const QPolygonF base = circle(c, r, segments);
    const QVector3D top(float(c.x()), float(c.y()), float(z1));
    for (int i = 0; i < segments; ++i) {
        const QPointF &a = base[i], &b = base[(i + 1) % segments];
        triangle(p, QVector3D(float(a.x()), float(a.y()), float(z0)),
                 QVector3D(float(b.x()), float(b.y()), float(z0)), top);
    }
}

void MeshBuilder::beam(const Piece &p, const QVector3D &apex, const QVector3D &base, double hw, double hh)
{
    const QVector3D dir = (base - apex).normalized();
    QVector3D side = QVector3D::crossProduct(dir, QVector3D(0, 0, 1));
    // A vertical beam has no horizontal side from the cross product, so the x axis is used. up
    // then completes a frame perpendicular to the beam.
    if (side.lengthSquared() < 1e-6)
        side = QVector3D(1, 0, 0);
    side.normalize();
    const QVector3D up = QVector3D::crossProduct(side, dir).normalized();
    const QVector3D c[4] = {
        base - side * float(hw) - up * float(hh), base + side * float(hw) - up * float(hh),
        base + side * float(hw) + up * float(hh), base - side * float(hw) + up * float(hh)};
    // Only the four slanted sides are made, and the rectangle at the base is left open.
    for (int i = 0; i < 4; ++i)
        triangle(p, apex, c[(i + 1) % 4], c[i]);
}

void MeshBuilder::label(int controlId, const QVector3D &pos)
{
    m_model.labels.append({controlId, pos});
}

int MeshBuilder::triangleCount() const
{
    int n = 0;
    for (auto it = m_pieces.cbegin(); it != m_pieces.cend(); ++it)
        n += it.value().size() / 3;
    return n;
}

OutModel MeshBuilder::finish()
{
    // Works on a copy and only reads m_pieces, so a second call returns the same model.
    OutModel out = m_model;
    for (auto it = m_pieces.cbegin(); it != m_pieces.cend(); ++it) {
        // polygon() creates an entry before it knows whether any triangle follows, so empty lists
        // are skipped here.
        if (it.value().isEmpty())
            continue;
        // start and count are in indices: a piece made of two quads gives a count of 12.
        const int start = out.indices.size();
        out.indices += it.value();
        const int count = it.value().size();
        const Piece &p = it.key();
        switch (p.kind) {
        case Piece::Construction: {
            OutConstruction c;
            c.start = start;
            c.count = count;
            c.color = QColor::fromRgba(p.color);
            out.constructions.append(c);
            break;
        }
        case Piece::Surface: {
            OutSurface s;
            s.start = start;
            s.count = count;
            s.controlId = p.id;
            s.role = p.role;
            out.surfaces.append(s);
            break;
        }
        case Piece::Nav: {
            OutNavSurface s;
            s.start = start;
            s.count = count;
            s.target = p.id;
            out.navSurfaces.append(s);
            break;
        }
        }
    }
    return out;
}

} // namespace Vrel::Glent::Tools::Building
