#pragma once

#include "Engine/Geometry/Surface.h"
#include "Engine/Scene/Arrangement.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QSharedPointer>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Engine {

class VrelProject;

// What a pick needs to know of the scene item at one moment: the project, the camera matrices,
// the item's size and viewport, and the opacity of the controls.
struct SceneCamera
{
    QSharedPointer<VrelProject> project;
    QMatrix4x4 projection;
    QMatrix4x4 view;
    float width = 0.0f;
    float height = 0.0f;
    QRect viewPort{0, 0, -1, -1};
    float ctrlsOpacity = 0.0f;
};

// The result of a pick: the control surface hit (model, control, command) or the location whose
// navigation surface was hit (target); -1 where nothing.
struct Selection
{
    int model = -1;
    int control = -1;
    int command = -1;
    int target = -1;
};

// Rays through the scene and what they hit. Everything here is computed from the camera given,
// without state of its own.
class ScenePicker
{
public:
    // The pick ray through window point (x, y) (y from the bottom) in the space that m maps from:
    // it starts between the eye and the near plane and ends on the far plane.
    static void UpdateSelectionPiece(const SceneCamera &cam, float x, float y, const QMatrix4x4 &m,
                                     QVector3D &nearPt, QVector3D &farPt);
    // The same in scene coordinates, with a viewport of the item's own size.
    static void sceneSelectionPiece(const SceneCamera &cam, int x, int y, QVector3D &nearPt,
                                    QVector3D &farPt);
    // The fixed point one third along the pick ray through item point (x, y) (y down); a drag
    // keeps the scene point under the finger with it.
    static QVector3D referencePoint(const SceneCamera &cam, int x, int y);

    // The first of the surface's own triangles (in index order) that the segment p0-p1 crosses.
    static bool SurfaceSelected(const Surface &surface, const QVector3D &p0, const QVector3D &p1, float &t);

    // The control surface or navigation surface at window point (x, y) (y from the bottom); the
    // nearer along the ray wins, navigation on a tie. Controls are not picked while the controls
    // opacity is 0.
    static Selection FindSelected(const SceneCamera &cam, float x, float y);

    // Whether the label of a control of a model is seen from the arrangement's eye, i.e. no
    // construction of the model stands between them.
    static bool isLabelVisible(const VrelProject *project, const Arrangement &arrangement, unsigned modelId,
                               unsigned controlId);

    // Screen triangles (three item points each, y down) of the navigation surface of a model that
    // leads to target, as the model is placed in the current arrangement.
    static QVector<QPointF> navTriangles(const SceneCamera &cam, int modelId, int target);

    // Where the ray from a pointing away from b, a + t (a - b) with t >= 0, crosses the segment
    // c-d; t is in units of |a - b|. Parallel lines never cross.
    static bool gestCross(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, float &t);

    // Translation by the offset of a model in an arrangement (none when it is not placed there).
    static QMatrix4x4 modelOffset(const Arrangement &arrangement, int modelId);
};

} // namespace Vrel::Glent::Engine
