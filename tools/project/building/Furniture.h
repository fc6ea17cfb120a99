#pragma once

// Furniture and garden pieces made of a few boxes: enough shape for a sofa to read as a sofa in a
// doll's-house view, few triangles.

#include "MeshBuilder.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector3D>

namespace Vrel::Glent::Tools::Building {

class Furniture
{
public:
    struct Item
    {
        QString kind;
        QPointF at;          // centre of the footprint
        QVector3D size;      // width (local x), depth (local y), height
        double rotation = 0; // degrees, counter-clockwise; local +y is the back of seats and beds
        QColor color;        // invalid: the kind's own colour
        double z = 0;        // floor height
    };

    // Returns false for an unknown kind.
    static bool build(const Item &item, MeshBuilder &mesh);
    static void tree(MeshBuilder &mesh, const QPointF &at, double radius, double z, int seed);
};

} // namespace Vrel::Glent::Tools::Building
