/*
 * Draws a fixed triangle list into an offscreen framebuffer on the render thread and shows the
 * result in a texture node. setScene and setMultisampled only store their values and call
 * update(). During synchronisation, updatePaintNode creates the node once vertices exist and a GL
 * context is current. It then passes the size in device pixels, the buffer kind and the matrices
 * to sync. sync marks one draw pending, which render, hooked to beforeRendering, carries out
 * before the scene graph draws the texture.
 */
#include "ReferenceItem.h"

#include "Engine/Render/Buffers/FBOFactory.h"
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/MnemoProgram.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <memory>

using namespace Vrel::Glent::Engine;

namespace {

// Render thread: the buffer, the program and the vertex buffer, drawn when the window starts
// rendering a frame that asked for it.
class ReferenceNode : public QObject, public QSGSimpleTextureNode
{
public:
    // Uploads the vertices once into the vertex buffer, so a GL context must be current. The
    // buffer's texture is mirrored vertically when shown. The direct connection runs render on the
    // render thread.
    ReferenceNode(QQuickWindow *window, const std::vector<Vertex> &vertices) : m_window(window)
    {
        m_program.Init();
        m_vbo.create();
        m_vbo.bind();
        m_vbo.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        m_vbo.release();
        m_count = GLsizei(vertices.size());
        setTextureCoordinatesTransform(QSGSimpleTextureNode::MirrorVertically);
        connect(window, &QQuickWindow::beforeRendering, this, &ReferenceNode::render, Qt::DirectConnection);
    }
    ~ReferenceNode() override
    {
        delete m_texture;
        // The vertex buffer is freed only while a context is current.
        if (QOpenGLContext::currentContext())
            m_vbo.destroy();
    }

    void sync(const QSize &size, bool multisampled, const QMatrix4x4 &view, const QMatrix4x4 &proj)
    {
        // The framebuffer and its texture node are rebuilt only on the first sync or when the size
        // or buffer kind changes. Otherwise the same texture is drawn into again.
        if (!m_fb || multisampled != m_multisampled || size != m_size) {
            m_fb.reset(m_factory.createFBO(multisampled));
            m_fb->resize(unsigned(size.width()), unsigned(size.height()));
            m_multisampled = multisampled;
            m_size = size;
            delete m_texture;
            const GLuint id = m_fb->texture();
            m_texture = m_window->createTextureFromNativeObject(QQuickWindow::NativeObjectTexture, &id, 0,
                                                                size, QQuickWindow::TextureIsOpaque);
            setTexture(m_texture);
        }
        m_viewMatrix = view;
        m_projMatrix = proj;
        m_pending = true;
        markDirty(QSGNode::DirtyMaterial);
    }

private:
    void render()
    {
        // Draws only after a sync asked for a frame, and at most once per sync.
        if (!m_pending || !m_fb)
            return;
        m_pending = false;
        QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
        m_fb->bind();
        f->glClearColor(0.13f, 0.13f, 0.13f, 1);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f->glEnable(GL_DEPTH_TEST);
        m_program.bind();
        m_program.SetProj(m_projMatrix);
        m_program.SetView(m_viewMatrix);
        m_program.setModel(QMatrix4x4());
        m_program.SetLightDir(QVector3D(-0.5f, -0.7f, 1.0f).normalized());
        m_program.SetLightDiffuse(Qt::white);
        m_program.SetSurfaceColor(QColor(200, 200, 200));
        m_vbo.bind();
        m_program.bindModelAttributes();
        f->glDrawArrays(GL_TRIANGLES, 0, m_count);
        m_program.releaseModelAttributes();
        m_vbo.release();
        m_program.release();
        f->glDisable(GL_DEPTH_TEST);
        m_fb->release();
        // Hands the GL state back to Qt Quick after the state changes above.
        m_window->resetOpenGLState();
    }

    QQuickWindow *m_window;
    FBOFactory m_factory;
    std::unique_ptr<GlentFrameBufferBase> m_fb;
    QSGTexture *m_texture = nullptr;
    MnemoProgram m_program;
    QOpenGLBuffer m_vbo{QOpenGLBuffer::VertexBuffer};
    GLsizei m_count = 0;
    QSize m_size;
    bool m_multisampled = false;
    bool m_pending = false;
    QMatrix4x4 m_viewMatrix, m_projMatrix;
};

} // namespace

ReferenceItem::ReferenceItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
}

void ReferenceItem::setScene(std::vector<Vertex> vertices, const QMatrix4x4 &view, const QMatrix4x4 &proj)
{
    m_vertices = std::move(vertices);
    m_view = view;
    m_proj = proj;
    update();
}

void ReferenceItem::setMultisampled(bool on)
{
    m_multisampled = on;
    update();
}

QSGNode *ReferenceItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The only node this item returns is a ReferenceNode, so the cast holds. It returns null until
    // there are vertices and a current context; the next update tries again.
    auto *node = static_cast<ReferenceNode *>(old);
    if (!node) {
        if (m_vertices.empty() || !QOpenGLContext::currentContext())
            return nullptr;
        node = new ReferenceNode(window(), m_vertices);
    }
    // The buffer is sized in device pixels. For example, a 1920 x 1080 item at ratio 2 gets a 3840
    // x 2160 buffer.
    const qreal dpr = window()->effectiveDevicePixelRatio();
    node->setRect(boundingRect());
    node->sync(QSize(int(width() * dpr), int(height() * dpr)), m_multisampled, m_view, m_proj);
    return node;
}
