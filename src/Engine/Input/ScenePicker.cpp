/*
 * Casts pick rays from window points into the scene and tests them against the triangle surfaces
 * of model geometries. FindSelected unprojects one ray per model through that model's arrangement
 * offset, so each geometry is tested in its own coordinates. It keeps the nearest control hit and
 * the nearest navigation hit, then lets one of them win. isLabelVisible reuses the same triangle
 * test along the segment from the arrangement's eye to a label. navTriangles goes the other way,
 * projecting a navigation surface into item pixels for the 2D swipe test done with gestCross.
 */
#include "Engine/Input/ScenePicker.h"

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Input/Utilities.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"

#include <QVector4D>
#include <limits>

namespace Vrel::Glent::Engine {

using Core::Utilities::LineCrossPlane;
using Core::Utilities::vglUnProject;

namespace {

QVector3D position(const Vertex &v)
{
    return QVector3D(v.x, v.y, v.z);
}

// A model missing from the arrangement reads as alpha 0, so FindSelected skips it like a fully
// transparent one.
float modelAlpha(const Arrangement &arrangement, int modelId)
{
    auto it = arrangement.models.constFind(modelId);
    return it == arrangement.models.constEnd() ? 0.0f : it->alpha;
}

} // namespace

QMatrix4x4 ScenePicker::modelOffset(const Arrangement &arrangement, int modelId)
{
    QMatrix4x4 m;
    // The placement is a pure translation here: a model that is not placed gets the identity.
    auto it = arrangement.models.constFind(modelId);
    if (it != arrangement.models.constEnd())
        m.translate(it->x, it->y, it->z);
    return m;
}

void ScenePicker::UpdateSelectionPiece(const SceneCamera &cam, float x, float y, const QMatrix4x4 &m,
                                       QVector3D &nearPt, QVector3D &farPt)
{
    // vglUnProject maps window z through 2z - 1, so z -1 lands at NDC -3, beyond the near plane,
    // and z 1 lands at NDC 1, the far plane.
    nearPt = vglUnProject(QVector3D(x, y, -1.0f), m, cam.viewPort);
    farPt = vglUnProject(QVector3D(x, y, 1.0f), m, cam.viewPort);
}

void ScenePicker::sceneSelectionPiece(const SceneCamera &cam, int x, int y, QVector3D &nearPt,
                                      QVector3D &farPt)
{
    const QMatrix4x4 m = cam.projection * cam.view;
    // Unlike UpdateSelectionPiece, this ignores cam.viewPort and uses the item's own size.
    const QRect vp(0, 0, int(cam.width), int(cam.height));
    nearPt = vglUnProject(QVector3D(float(x), float(y), -1.0f), m, vp);
    farPt = vglUnProject(QVector3D(float(x), float(y), 1.0f), m, vp);
}

QVector3D ScenePicker::referencePoint(const SceneCamera &cam, int x, int y)
{
    QVector3D nearPt, farPt;
    // Item y grows downward, and the unprojection wants y from the bottom. For example, y 0 on a
    // 600-high item becomes 600.
    sceneSelectionPiece(cam, x, int(cam.height) - y, nearPt, farPt);
    // A fixed fraction of the segment keeps reference points taken at different finger positions
    // at a comparable depth, which pan relies on when it subtracts them.
    return nearPt + (farPt - nearPt) / 3.0f;
}

bool ScenePicker::SurfaceSelected(const Surface &surface, const QVector3D &p0, const QVector3D &p1, float &t)
{
    // The cheap bounding test runs before any triangle is tried.
    if (!surface.mayBeCrossedBy(p0, p1))
        return false;
    const int nv = surface.vertices.size();
    // Only whole triangles within the first count indices are used. For example, count 10 with 12
    // indices gives 9, which is three triangles.
    const int n = qMin(int(surface.count), surface.indices.size()) / 3 * 3;
    const unsigned *idx = surface.indices.constData();
    const Vertex *v = surface.vertices.constData();
    for (int i = 0; i < n; i += 3) {
        const unsigned a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A triangle with an index past the vertex array is skipped instead of being read.
        if (a >= unsigned(nv) || b >= unsigned(nv) || c >= unsigned(nv))
            continue;
        float s = 0.0f;
        if (LineCrossPlane(p0, p1, position(v[a]), position(v[b]), position(v[c]), s)) {
            // This returns the first hit in index order, not the nearest one along the segment. t
            // is that hit's parameter, in the range 0..1.
            t = s;
            return true;
        }
    }
    return false;
}

Selection ScenePicker::FindSelected(const SceneCamera &cam, float x, float y)
{
    Selection sel;
    if (!cam.project)
        return sel;
    const QSharedPointer<ILocation> loc = cam.project->currentLocation();
    if (!loc)
        return sel;
    const Arrangement arrangement = cam.project->currentArrangement();
    const QMatrix4x4 pv = cam.projection * cam.view;
    // Controls and navigation surfaces keep separate best values, which are compared only after
    // the loop.
    float bestCtrl = std::numeric_limits<float>::max();
    float bestNav = std::numeric_limits<float>::max();

    for (auto mi = loc->models().constBegin(); mi != loc->models().constEnd(); ++mi) {
        const int modelId = mi.key();
        // The condition is written as a negated comparison, so a NaN alpha also skips the model.
        if (!(modelAlpha(arrangement, modelId) > 0.0f))
            continue;
        const QSharedPointer<ModelGeometry> geometry = mi.value() ? mi.value()->geometry() : nullptr;
        if (!geometry)
            continue;
        QVector3D p0, p1;
        // The ray is unprojected through pv times this model's offset. A translation keeps the
        // parameter along the segment, so t values from different models still compare at the same
        // window depths.
        UpdateSelectionPiece(cam, x, y, pv * modelOffset(arrangement, modelId), p0, p1);
        if (!geometry->mayBeCrossedBy(p0, p1))
            continue;

        // With the controls fully transparent, only navigation surfaces can be picked.
        if (cam.ctrlsOpacity > 0.0f) {
            for (auto ci = geometry->controls.constBegin(); ci != geometry->controls.constEnd(); ++ci) {
                if (!ci->isVisible())
                    continue;
                for (const Surface &s : ci->surfaces) {
                    float t = 0.0f;
                    // A strictly smaller t is needed, so on equal t the control found earlier
                    // keeps the hit.
                    if (s.enabled && SurfaceSelected(s, p0, p1, t) && t < bestCtrl) {
                        bestCtrl = t;
                        sel.model = modelId;
                        sel.control = int(ci.key());
                        sel.command = s.command;
                    }
                }
            }
        }
        for (auto ni = geometry->navSurfaces.constBegin(); ni != geometry->navSurfaces.constEnd(); ++ni) {
            float t = 0.0f;
            if (ni->enabled && SurfaceSelected(ni.value(), p0, p1, t) && t < bestNav) {
                bestNav = t;
                sel.target = int(ni.key());
            }
        }
    }

    // When both kinds were hit, the loser is reset. Clearing the control also resets model and
    // command to -1.
    if (sel.control >= 0 && sel.target >= 0) {
        if (bestNav > bestCtrl)
            sel.target = -1;
        else
            sel.model = sel.control = sel.command = -1;
    }
    return sel;
}

bool ScenePicker::isLabelVisible(const VrelProject *project, const Arrangement &arrangement, unsigned modelId,
                                 unsigned controlId)
{
    // Without a project, the label counts as hidden.
    if (!project)
        return false;
    const QSharedPointer<ModelGeometry> geometry = project->geometry(int(modelId));
    QVector3D label;
    if (geometry) {
        // A control missing from the geometry leaves label at the origin, and the test below then
        // runs toward that point.
        auto it = geometry->controls.constFind(controlId);
        if (it != geometry->controls.constEnd())
            label = it->labelPos;
    }
    QVector3D offset;
    auto mi = arrangement.models.constFind(int(modelId));
    if (mi != arrangement.models.constEnd())
        offset = QVector3D(mi->x, mi->y, mi->z);
    if (!geometry)
        return true;
    // The segment from the eye to the label, in the model's own coordinates.
    const QVector3D eye = arrangement.aspect.eye - offset;
    if (!geometry->mayBeCrossedBy(eye, label))
        return true;
    for (const Surface &s : geometry->constructions) {
        float t = 0.0f;
        // Any crossing hides the label, whichever construction it is.
        if (SurfaceSelected(s, eye, label, t))
            return false;
    }
    return true;
}

QVector<QPointF> ScenePicker::navTriangles(const SceneCamera &cam, int modelId, int target)
{
    QVector<QPointF> points;
    if (!cam.project)
        return points;
    const QSharedPointer<ModelGeometry> geometry = cam.project->geometry(modelId);
    if (!geometry)
        return points;
    const QMatrix4x4 m = cam.projection * cam.view * modelOffset(cam.project->currentArrangement(), modelId);
    const Surface &s = geometry->navSurfaces[unsigned(target)];
    const int nv = s.vertices.size();
    // This uses the same whole-triangle rule as SurfaceSelected. A skipped triangle adds no
    // points, so the result stays a multiple of three.
    const int n = qMin(int(s.count), s.indices.size()) / 3 * 3;
    points.reserve(n);
    for (int i = 0; i < n; i += 3) {
        if (s.indices[i] >= unsigned(nv) || s.indices[i + 1] >= unsigned(nv) ||
            s.indices[i + 2] >= unsigned(nv))
            continue;
        for (int k = 0; k < 3; ++k) {
            const Vertex &v = s.vertices[int(s.indices[i + k])];
            // toVector3DAffine divides by w, giving normalized device coordinates.
            const QVector3D n3 = (m * QVector4D(v.x, v.y, v.z, 1.0f)).toVector3DAffine();
            // NDC is mapped to item pixels with y flipped. For example, on an 800x600 item, NDC
            // (0, 0.5) becomes (400, 600 - 450) = (400, 150).
            points.append(QPointF(cam.width * (n3.x() + 1.0f) / 2.0f,
                                  cam.height - cam.height * (n3.y() + 1.0f) / 2.0f));
        }
    }
    return points;
}

bool ScenePicker::gestCross(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, float &t)
{
    // r points from b to a, which is the ray's direction; s runs along the segment from c to d.
    const QPointF r = a - b;
    const QPointF s = d - c;
    // The 2D cross product of the two directions is zero when they are parallel or one has zero
    // length.
    const double denom = r.x() * s.y() - r.y() * s.x();
    if (denom == 0.0)
        return false;
    const QPointF ac = c - a;
    // Solving a + tt·r = c + u·s by Cramer's rule. For example, a (0,0), b (-1,0), c (2,-1), d
    // (2,1) give r (1,0), s (0,2), denom 2, tt 2 and u 0.5, a crossing at (2,0).
    const double tt = (ac.x() * s.y() - ac.y() * s.x()) / denom;
    const double u = (ac.x() * r.y() - ac.y() * r.x()) / denom;
    // tt has no upper bound because the ray is unlimited in front of a, while u must stay in 0..1
    // to lie on the segment.
    if (tt < 0.0 || u < 0.0 || u > 1.0)
        return false;
    t = float(tt);
    return true;
}

} // namespace Vrel::Glent::Engine
