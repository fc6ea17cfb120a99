#pragma once

// Small plane helpers for laying out a building: the floor plan is in x/y, heights are z.

#include <QPointF>
#include <QPolygonF>
#include <QVector3D>

namespace Vrel::Glent::Tools::Building {

class PlaneGeometry
{
public:
    static QVector3D at(const QPointF &p, double z);
    // The area centroid, or the centre of the bounding box when the centroid falls outside the
    // polygon (an L-shaped room) or the polygon has no area.
    static QPointF centroid(const QPolygonF &poly);
};

} // namespace Vrel::Glent::Tools::Building
