#pragma once

#include "Engine/Geometry/Vertex.h"

#include <QOpenGLBuffer>
#include <QVector>

namespace Vrel::Glent::Engine {

// One drawable batch of a surface: at most 65535 vertices, so 16-bit indices reach all of them.
// The index list holds the triangles first, then the line pairs (if any).
class SubSurface
{
public:
    SubSurface();
    ~SubSurface();
    SubSurface(const SubSurface &) = delete;
    SubSurface &operator=(const SubSurface &) = delete;

    QVector<Vertex> vertices;
    QVector<quint16> indices;
    QOpenGLBuffer vbuf{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer ibuf{QOpenGLBuffer::IndexBuffer};
    int triCount = 0;
    int lineCount = -1;

    // Render thread, with a current context: creates the buffers if needed and uploads both lists.
    void init();
    void bind();
    void release();
    void destroy();
};

} // namespace Vrel::Glent::Engine
