#pragma once

// Triangulation of simple polygons (rooms, gardens, slabs) by ear clipping.

#include <QPointF>
#include <QPolygonF>
#include <QVector>

namespace Vrel::Glent::Tools::Building {

class Triangulator
{
public:
    // Signed area: positive for counter-clockwise polygons.
    static double signedArea(const QPolygonF &poly);
    // Triangles as index triples into poly, each counter-clockwise. Returns an empty list when the
    // polygon has fewer than 3 points or is not simple enough to clip.
    static QVector<int> triangulate(const QPolygonF &poly);
};

} // namespace Vrel::Glent::Tools::Building
