/*
 * Reference drawing of a chart's series: setScene stores the vertices and raises an upload flag,
 * and updatePaintNode makes the texture node, ChartFBO, shader program and static vertex buffer on
 * its first call with a current context, rewrites the buffer once per new scene, then draws fill
 * triangles and line pairs into the FBO that the node shows.
 */
#include "StaticSeries.h"

#include "Engine/Charts/ChartFBO.h"
#include "Engine/Charts/GraphShaderProgram.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>

using namespace Vrel::Glent::Engine::Charts;

StaticSeries::StaticSeries(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents);
}

// The benchmark ends with the process; the GL objects go with the context.
StaticSeries::~StaticSeries() = default;

void StaticSeries::setScene(const Scene &scene)
{
    m_scene = scene;
    // Cleared in updatePaintNode, so the buffer is rewritten only once per scene.
    m_upload = true;
    update();
}

QSGNode *StaticSeries::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    // No current GL context: the old node stays and the upload stays pending.
    if (!ctx)
        return oldNode;
    if (!m_node) {
        m_node = new QSGSimpleTextureNode;
        m_texture = new ChartFBO;
        m_program = new GraphShaderProgram;
        m_buffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        m_buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        m_buffer->create();
        m_node->setTexture(m_texture);
        m_node->setTextureCoordinatesTransform(QSGSimpleTextureNode::MirrorVertically);
    }
    m_node->setRect(boundingRect());
    m_texture->setTextureSize(size(), window()->effectiveDevicePixelRatio());
    const int fillCount = m_scene.fill.size();
    const int lineCount = m_scene.lines.size();
    if (m_upload) {
        m_upload = false;
        m_buffer->bind();
        // Fill and lines share one buffer, fill at offset 0 and lines right after: 600 fill and
        // 200 line vertices take 800 * 8 = 6400 bytes, the lines starting at byte 4800.
        m_buffer->allocate((fillCount + lineCount) * int(sizeof(QVector2D)));
        m_buffer->write(0, m_scene.fill.constData(), fillCount * int(sizeof(QVector2D)));
        m_buffer->write(fillCount * int(sizeof(QVector2D)), m_scene.lines.constData(),
                        lineCount * int(sizeof(QVector2D)));
        m_buffer->release();
    }
    if (m_program->usable()) {
        QOpenGLFunctions *f = ctx->functions();
        GLint previousFbo = 0;
        // The framebuffer bound before drawing is saved and rebound afterwards, so the scene
        // graph's target is restored.
        f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
        m_texture->bindFBO();
        const QRect &r = m_scene.glRect;
        m_program->begin(r);
        f->glEnable(GL_SCISSOR_TEST);
        f->glScissor(r.left(), r.top(), r.width(), r.height());
        m_program->setScaleData(m_scene.scaleData);
        m_buffer->bind();
        if (fillCount > 0) {
            m_program->setColors(m_scene.fillBottom, m_scene.fillTop);
            m_program->setAttributeBuffer("Vertex", GL_FLOAT, 0, 2, int(sizeof(QVector2D)));
            f->glDrawArrays(GL_TRIANGLES, 0, fillCount);
        }
        if (lineCount > 0) {
            f->glLineWidth(m_scene.lineWidth);
            m_program->setColors(m_scene.line, m_scene.line);
            // The line pass points the attribute at the byte where the lines start, so its draw
            // begins at vertex 0.
            m_program->setAttributeBuffer("Vertex", GL_FLOAT, fillCount * int(sizeof(QVector2D)), 2,
                                          int(sizeof(QVector2D)));
            f->glDrawArrays(GL_LINES, 0, lineCount);
        }
        m_buffer->release();
        m_program->end();
        f->glDisable(GL_SCISSOR_TEST);
        m_texture->unbindFBO();
        f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
        // Qt Quick's cached GL state is stale after these raw calls.
        window()->resetOpenGLState();
    }
    m_node->markDirty(QSGNode::DirtyMaterial);
    return m_node;
}
