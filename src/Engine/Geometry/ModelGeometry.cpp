/*
 * Builds the CPU-side geometry of one model from its project record. It copies the record's mesh
 * and stores each construction, control surface, label and navigation surface as an index range
 * into that mesh. It then cuts each range out into a compact mesh of its own and splits the
 * constructions into 16-bit batches. The constructor makes these calls in order: the add calls,
 * then extractSurfaces, then prepareBatches. init and release belong to the render thread with a
 * context current, and byteSize and mayBeCrossedBy read the finished result.
 */
#include "Engine/Geometry/ModelGeometry.h"

#include "Engine/Geometry/ConstrEdges.h"
#include "Engine/Geometry/SurfaceCutter.h"
#include "Engine/Geometry/SurfaceSplit.h"
#include "Logic/Project/Records/Model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Vrel::Glent::Engine {

namespace {

// Accepts only finite whole numbers from 0 to 4294967295, the range of unsigned; NaN fails
// isfinite. For example 3.0 gives 3, while 3.5 or -1 throws with what as the message.
unsigned identifierFromReal(double value, const char *what)
{
    if (!std::isfinite(value) || value < 0 || value > 4294967295.0 || value != std::floor(value))
        throw std::runtime_error(what);
    return unsigned(value);
}

// Counts the surface's own mesh plus every batch. The vertex data of a batch and of the surface
// are compared by pointer, so a vertex buffer the two share is counted once.
qint64 surfaceBytes(const Surface &s)
{
    qint64 bytes = qint64(sizeof(Surface)) + s.vertices.size() * qint64(sizeof(Vertex)) +
                   s.indices.size() * qint64(sizeof(unsigned));
    for (const QSharedPointer<SubSurface> &sub : s.subSurfaces) {
        bytes += qint64(sizeof(SubSurface)) + sub->indices.size() * qint64(sizeof(quint16));
        if (sub->vertices.constData() != s.vertices.constData()) // a single batch shares the mesh
            bytes += sub->vertices.size() * qint64(sizeof(Vertex));
    }
    return bytes;
}

} // namespace

ModelGeometry::ModelGeometry(const Logic::Project::Model &record)
{
    // The memcpy below relies on the two layouts being identical, and this check covers only their
    // size.
    static_assert(sizeof(Logic::Project::Model::Vertex) == sizeof(Vertex), "vertex layouts differ");
    vertices.resize(int(record.vertices.size()));
    // Skipped for an empty record so memcpy never receives the data pointer of an empty container.
    if (!record.vertices.empty())
        std::memcpy(static_cast<void *>(vertices.data()), record.vertices.data(),
                    record.vertices.size() * sizeof(Vertex));
    indices.resize(int(record.indices.size()));
    std::copy(record.indices.begin(), record.indices.end(), indices.begin());

    // The records are already read, so their number is bounded by the file.
    constructions.reserve(int(std::min<size_t>(record.constructions.size(), size_t(INT_MAX))));
    for (const auto &c : record.constructions)
        addConstruction(unsigned(c->start), unsigned(c->count), c->red, c->green, c->blue, c->alpha);
    for (const auto &s : record.surfaces)
        addControlSurface(unsigned(s->start), unsigned(s->count), double(s->controlId), s->role);
    // Labels come after the control surfaces because addLabel drops a label whose control has not
    // been created yet.
    for (const auto &l : record.labels)
        addLabel(l->controlId, l->position.x, l->position.y, l->position.z);
    for (const auto &n : record.navSurfaces)
        addNavSurface(unsigned(n->start), unsigned(n->count), double(n->target));
    // Cutting must come before batching, since batches are split from each piece's cut-out mesh; a
    // bad range or index throws out of the constructor.
    extractSurfaces();
    prepareBatches();
}

void ModelGeometry::addConstruction(unsigned start, unsigned count, double r, double g, double b, double a)
{
    Surface s(start, count);
    // Each channel is clamped to 0..1, so for example r = 1.3 becomes 1.0.
    s.fillColor =
        QColor::fromRgbF(qBound(0.0, r, 1.0), qBound(0.0, g, 1.0), qBound(0.0, b, 1.0), qBound(0.0, a, 1.0));
    constructions.append(s);
}

void ModelGeometry::addControlSurface(unsigned start, unsigned count, double controlId, const QString &name)
{
    const unsigned id = identifierFromReal(controlId, "Wrong control identifier");
    // The first surface of an id creates its Control; a second surface with the same name replaces
    // the first.
    controls[id].surfaces.insert(name, Surface(start, count));
}

void ModelGeometry::addLabel(qint64 controlId, double x, double y, double z)
{
    // Out-of-range ids are dropped silently here, whereas ids carried as reals throw.
    if (controlId < 0 || controlId > 0xFFFFFFFFll)
        return;
    auto it = controls.find(unsigned(controlId));
    if (it == controls.end())
        return;
    it->setLabel(QVector3D(float(x), float(y), float(z)));
}

void ModelGeometry::addNavSurface(unsigned start, unsigned count, double target)
{
    const unsigned id = identifierFromReal(target, "Wrong navigation target");
    // A second surface for the same target replaces the first.
    navSurfaces.insert(id, Surface(start, count));
}

void ModelGeometry::extractSurfaces()
{
    // The box is seeded from the first vertex rather than from the zero defaults; with no vertices
    // the box stays as it was and boxed ends false.
    if (!vertices.isEmpty()) {
        const Vertex &v0 = vertices.first();
        minX = maxX = v0.x;
        minY = maxY = v0.y;
        minZ = maxZ = v0.z;
    }

    // The cutter keeps references to vertices and indices, so both must stay unchanged while it
    // cuts.
    SurfaceCutter cutter(vertices, indices);
    for (Surface &s : constructions)
        cutter.cut(s);
    for (Surface &s : navSurfaces) {
        cutter.cut(s);
        // Flatness is computed after cutting because calcFlat reads the surface's own mesh.
        s.calcFlat();
        s.depthWrite = false;
    }
    for (Control &c : controls) {
        for (Surface &s : c.surfaces)
            cutter.cut(s);
    }

    // The box spans every vertex of the model mesh, including vertices no piece uses. A non-finite
    // coordinate clears boxed, but the min/max loop still runs to the end.
    boxed = !vertices.isEmpty();
    for (const Vertex &v : qAsConst(vertices)) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            boxed = false;
        minX = qMin(minX, v.x);
        minY = qMin(minY, v.y);
        minZ = qMin(minZ, v.z);
        maxX = qMax(maxX, v.x);
        maxY = qMax(maxY, v.y);
        maxZ = qMax(maxZ, v.z);
    }
}

namespace {
// Each batch made by SplitSurface is then passed to buildConstrEdge.
void batchConstruction(Surface &s)
{
    SplitSurface(&s);
    for (const QSharedPointer<SubSurface> &sub : qAsConst(s.subSurfaces))
        buildConstrEdge(sub.data());
}
} // namespace

void ModelGeometry::prepareBatches()
{
    for (Surface &s : constructions)
        batchConstruction(s);
}

// Navigation and control surfaces are split here by Surface::init. A construction already batched
// by the loader is only uploaded, and one with no batches (never prepared or since released) is
// batched first.
void ModelGeometry::init()
{
    for (Surface &s : navSurfaces)
        s.init();
    for (Surface &s : constructions) {
        if (s.subSurfaces.isEmpty())
            batchConstruction(s);
        for (const QSharedPointer<SubSurface> &sub : qAsConst(s.subSurfaces))
            sub->init();
    }
    for (Control &c : controls) {
        for (Surface &s : c.surfaces)
            s.init();
    }
}

// Drops every batch, so a later init batches the constructions again.
void ModelGeometry::release()
{
    for (Surface &s : navSurfaces)
        s.release();
    for (Surface &s : constructions)
        s.release();
    for (Control &c : controls) {
        for (Surface &s : c.surfaces)
            s.release();
    }
}

bool ModelGeometry::mayBeCrossedBy(const QVector3D &p0, const QVector3D &p1) const
{
    // Without a valid box this answers true, which leaves the decision to the per-triangle tests.
    const float lo[3] = {minX, minY, minZ}, hi[3] = {maxX, maxY, maxZ};
    return !boxed || Surface::segmentMayCross(lo, hi, p0, p1);
}

// Sums the object itself, the full mesh and every piece with its batches.
qint64 ModelGeometry::byteSize() const
{
    qint64 bytes = qint64(sizeof(ModelGeometry)) + vertices.size() * qint64(sizeof(Vertex)) +
                   indices.size() * qint64(sizeof(unsigned));
    for (const Surface &s : constructions)
        bytes += surfaceBytes(s);
    for (const Surface &s : navSurfaces)
        bytes += surfaceBytes(s);
    for (const Control &c : controls) {
        for (const Surface &s : c.surfaces)
            bytes += surfaceBytes(s);
    }
    return bytes;
}

} // namespace Vrel::Glent::Engine
