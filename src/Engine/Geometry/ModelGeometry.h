#pragma once

#include "Engine/Geometry/Surface.h"
#include "Engine/Geometry/Vertex.h"
#include "Engine/Scene/Control.h"

#include <QMap>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Logic::Project {
class Model;
} // namespace Vrel::Glent::Logic::Project
namespace Vrel::Glent::Engine {

// The geometry of one project model: its mesh as read and the pieces cut out of it. Built and
// cut out on the loader thread, uploaded and released on the render thread, shared by every
// location that shows the model.
class ModelGeometry
{
public:
    ModelGeometry() = default;
    // The geometry of a project model record, cut out and ready for upload (loader thread).
    // Throws std::runtime_error when the record's pieces do not fit its mesh.
    explicit ModelGeometry(const Logic::Project::Model &record);

    QVector<Surface> constructions;
    QMap<unsigned, Surface> navSurfaces; // by target location
    QVector<Vertex> vertices;
    QVector<unsigned> indices;
    QMap<unsigned, Control> controls; // by control identifier
    QVector<unsigned> activeControls; // drawn controls, refilled when the model is attached
    float minX = 0, minY = 0, minZ = 0;
    float maxX = 0, maxY = 0, maxZ = 0;
    // The box above holds every vertex of the mesh as cut out (all finite), so a segment that misses
    // it crosses no piece of the model.
    bool boxed = false;

    // Building from the model's records, in record order. Identifiers carried as reals must be
    // whole numbers in range; otherwise std::runtime_error.
    void addConstruction(unsigned start, unsigned count, double r, double g, double b, double a);
    void addControlSurface(unsigned start, unsigned count, double controlId, const QString &name);
    // Ignored when no surface of that control was added.
    void addLabel(qint64 controlId, double x, double y, double z);
    void addNavSurface(unsigned start, unsigned count, double target);

    // Cuts out every piece and computes the bounding box (CPU only, loader thread). Throws
    // std::runtime_error when a piece refers outside the mesh.
    void extractSurfaces();
    // Batches and crease lines of the constructions (CPU only). The loader runs it after
    // cutting out, so the render thread only uploads; init() does it for constructions without.
    void prepareBatches();
    // Render thread, current context: batches, construction creases and buffer upload.
    void init();
    void release();

    QVector3D boxMin() const { return QVector3D(minX, minY, minZ); }
    QVector3D boxMax() const { return QVector3D(maxX, maxY, maxZ); }
    // False only when the segment certainly misses every piece (see Surface::mayBeCrossedBy).
    bool mayBeCrossedBy(const QVector3D &p0, const QVector3D &p1) const;
    // Bytes held on the CPU side (meshes and batches), for measurements.
    qint64 byteSize() const;
};

} // namespace Vrel::Glent::Engine
