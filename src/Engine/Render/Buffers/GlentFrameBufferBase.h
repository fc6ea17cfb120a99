#pragma once

#include "Engine/Render/InterfaceProgram.h"

#include <QColor>
#include <QObject>
#include <QOpenGLBuffer>
#include <QRect>
#include <qopengl.h>

namespace Vrel::Glent::Engine {

// An offscreen colour texture the scene is drawn into, plus the vignette quad drawn over it.
// Subclasses add the frame buffers (plain or multisampled). Render thread only, context current.
class GlentFrameBufferBase : public QObject
{
    Q_OBJECT
public:
    GlentFrameBufferBase();
    ~GlentFrameBufferBase() override;

    // Deletes every GL object; the buffer draws nowhere until the next successful resize.
    virtual void Release();
    virtual void resize(unsigned w, unsigned h);
    virtual void bind();
    virtual void release();

    void setViewport(const QRect &r);
    QRect Viewport() const { return QRect(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1)); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    GLuint texture() const { return m_texture; }
    // Samples per pixel the GL gave the buffer; 0 when it is not multisampled.
    virtual int samples() const { return 0; }

    // Resolves the frame-buffer entry points of the current context (once per process is enough).
    static void init();
    static GLenum fboDepthFormat();

    // The radial vignette in colour c over the whole buffer; blends into the bound frame buffer.
    void DrawShadow(const QColor &c);

protected:
    // Allocates the colour texture (re-creating it after a Release()).
    void allocateTexture();
    void createQuad();

    int m_width = 0;
    int m_height = 0;
    int m_x0 = 0, m_y0 = 0, m_x1 = -1, m_y1 = -1;
    GLuint m_texture = 0;
    QOpenGLBuffer m_quad{QOpenGLBuffer::VertexBuffer};
    InterfaceProgram m_program;
};

} // namespace Vrel::Glent::Engine
