/*
 * Places floor-plan points at a height, and picks a point inside a polygon for it.
 */
#include "PlaneGeometry.h"

#include <cmath>

namespace Vrel::Glent::Tools::Building {

QVector3D PlaneGeometry::at(const QPointF &p, double z)
{
    return QVector3D(float(p.x()), float(p.y()), float(z));
}

QPointF PlaneGeometry::centroid(const QPolygonF &poly)
{
    double a = 0, cx = 0, cy = 0;
    for (int i = 0, n = poly.size(); i < n; ++i) {
        const QPointF &p = poly[i], &q = poly[(i + 1) % n];
        // Shoelace sums: a is twice the signed area, so the centroid divides by 3a. The square
        // (0,0),(2,0),(2,2),(0,2) gives a=8, cx=cy=24 and the centroid (1,1).
        const double c = p.x() * q.y() - q.x() * p.y();
        a += c;
        cx += (p.x() + q.x()) * c;
        cy += (p.y() + q.y()) * c;
    }
    if (std::abs(a) < 1e-9)
        return poly.boundingRect().center();
    const QPointF c(cx / (3 * a), cy / (3 * a));
    return poly.containsPoint(c, Qt::OddEvenFill) ? c : poly.boundingRect().center();
}

} // namespace Vrel::Glent::Tools::Building
