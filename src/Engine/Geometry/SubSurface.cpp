/*
 * Owns the GL buffers of one batch. init creates the buffers and fills them from the CPU lists,
 * bind and release bracket a draw, and destroy frees the buffers; every call needs a current
 * context.
 */
#include "Engine/Geometry/SubSurface.h"

namespace Vrel::Glent::Engine {

SubSurface::SubSurface() = default;

SubSurface::~SubSurface() = default;

void SubSurface::init()
{
    // If a buffer cannot be created, nothing is uploaded and a later init tries again.
    if (!vbuf.isCreated() && !vbuf.create())
        return;
    if (!ibuf.isCreated() && !ibuf.create())
        return;
    vbuf.setUsagePattern(QOpenGLBuffer::StaticDraw);
    ibuf.setUsagePattern(QOpenGLBuffer::StaticDraw);
    vbuf.bind();
    // The size is the vertex count times 24 bytes, so a full batch of 65535 vertices needs 1572840
    // bytes.
    vbuf.allocate(vertices.constData(), int(vertices.size() * int(sizeof(Vertex))));
    vbuf.release();
    ibuf.bind();
    ibuf.allocate(indices.constData(), int(indices.size() * int(sizeof(quint16))));
    ibuf.release();
}

void SubSurface::bind()
{
    vbuf.bind();
    ibuf.bind();
}

void SubSurface::release()
{
    vbuf.release();
    ibuf.release();
}

void SubSurface::destroy()
{
    vbuf.destroy();
    ibuf.destroy();
}

} // namespace Vrel::Glent::Engine
