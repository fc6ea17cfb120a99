#pragma once

#include "Engine/Geometry/Surface.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVector3D>

namespace Vrel::Glent::Engine {

// The scene record of one control placed in a model: its named surfaces, the label point and
// the marker drawn there. The interactive control points to it and paints its surfaces.
class Control
{
public:
    QMap<QString, Surface> surfaces;
    QVector3D labelPos;
    bool hasLabel = false;
    bool reserved = false;
    bool visible = false;
    float alpha = 1.0f;
    int marker = -1; // -1 none, else 0 intrusion, 1 fire, 2 leakage
    QColor shared;

    // The named surface, or null; never inserts.
    Surface *surface(const QString &name);
    const Surface *surface(const QString &name) const;
    void setLabel(const QVector3D &pos);
    bool isVisible() const { return visible && alpha > 0.0f; }
    void setSharedColor(const QColor &color) { shared = color; }
    QColor sharedColor() const { return shared; }
};

} // namespace Vrel::Glent::Engine
