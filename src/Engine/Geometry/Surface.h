#pragma once

#include "Engine/Geometry/SubSurface.h"
#include "Engine/Geometry/Vertex.h"

#include <QColor>
#include <QSharedPointer>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Engine {

// One piece of a model (a construction, a navigation surface or a named surface of a control),
// cut out of the model's mesh into a compact mesh of its own.
class Surface
{
public:
    Surface();
    Surface(unsigned start, unsigned count);
    // A surface whose own mesh is copied from constant tables (the built-in markers).
    Surface(const Vertex *v, const unsigned short *idx, unsigned nv, unsigned ni);

    QColor fillColor;
    QColor contourColor;
    bool depthWrite = true;
    bool enabled = false;
    bool flat = false;
    bool lit = true;
    float contourWidth = 1.0f;
    unsigned start = 0;
    unsigned count = 0;
    int contourStart = -1;
    int contourCount = -1;
    int command = -1;
    QVector<Vertex> vertices;
    QVector<unsigned> indices;
    // Drawable batches, made by splitting. Copies of a surface share them (the GL buffers exist
    // once); they are released with release() on the render thread.
    QVector<QSharedPointer<SubSurface>> subSurfaces;
    // Box around the vertices as last cut out (see updateBox); none until then.
    bool boxed = false;
    float boxLo[3] = {0, 0, 0};
    float boxHi[3] = {0, 0, 0};

    void enable(bool on, int cmd);
    bool hasContour() const { return contourCount != -1; }
    // Appends the outline (edges used by exactly one triangle) after the triangle indices.
    void buildContour();
    // Flat when no triangle spans more than 1.0 in height.
    void calcFlat();
    // Takes the box around the current vertices, so that segments which miss it are refused at once;
    // whoever changes the vertices afterwards calls it again. No box when a vertex is not finite.
    void updateBox();
    // False only when the segment p0-p1 certainly passes outside the box (and so every triangle);
    // true without a box. The box is widened by a margin that covers rounding in the crossing tests.
    bool mayBeCrossedBy(const QVector3D &p0, const QVector3D &p1) const;
    // The same test for any box [lo, hi].
    static bool segmentMayCross(const float lo[3], const float hi[3], const QVector3D &p0, const QVector3D &p1);
    // Render thread: split into batches and upload them.
    void init();
    void release();

    // Contour width in pixels for new surfaces (the UI metric "glw"); set by the UI layer.
    static void setDefaultContourWidth(float width);
    static float defaultContourWidth();
};

} // namespace Vrel::Glent::Engine
