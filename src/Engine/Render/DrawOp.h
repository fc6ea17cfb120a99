#pragma once

#include "Engine/Geometry/SubSurface.h"

#include <QColor>
#include <QRect>
#include <QSharedPointer>

namespace Vrel::Glent::Engine {

// One draw of the scene's frame, recorded while the GUI thread waits and replayed in the render
// phase: everything the draw needs is copied in, so the models may change meanwhile. The batch is
// shared with its surface, which keeps its GL buffers alive until the frame is drawn.
struct DrawOp
{
    QSharedPointer<SubSurface> sub; // null: clear the depth buffer (a model starts)
    QRect clearRect;                // of the depth clear: null for the whole buffer, else only there
    QColor color;
    int model = -1;         // index of the model matrix
    float lineWidth = 0.0f; // > 0: the batch's lines, else its triangles
    bool lit = true;
    bool depthWrite = true;
    bool cull = false;
};

} // namespace Vrel::Glent::Engine
