/*
 * Compiles and links the graph shaders from Qt resources once, at construction, and caches their
 * attribute and uniform locations. If any step fails, usable stays false. Each draw sits between
 * begin and end: begin binds the program and sets the viewport, blending and a pixel-to-clip
 * matrix. Colours, scale data and primitives are set in between.
 */
#include "Engine/Charts/GraphShaderProgram.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine::Charts {

GraphShaderProgram::GraphShaderProgram()
{
    Init();
}

void GraphShaderProgram::Init()
{
    if (!addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Shaders/graph.vp")) ||
        !addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/Shaders/graph.fp")) || !link())
        return;
    m_vertex = attributeLocation("Vertex");
    m_view = uniformLocation("view");
    m_cStart = uniformLocation("cStart");
    m_cEnd = uniformLocation("cEnd");
    m_scaleData = uniformLocation("scaleData");
    m_usable = true;
}

void GraphShaderProgram::begin(const QRect &r)
{
    bind();
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    f->glViewport(r.left(), r.top(), r.width(), r.height());
    f->glEnable(GL_BLEND);
    f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    QMatrix4x4 view;
    view.translate(-1.0f, -1.0f);
    // Maps plot pixels to clip space: with width 200, x 0 goes to -1 and x 100 to 0. qMax keeps an
    // empty rectangle from dividing by zero.
    view.scale(2.0f / qMax(1, r.width()), 2.0f / qMax(1, r.height()));
    setUniformValue(m_view, view);
    enableAttributeArray(m_vertex);
}

void GraphShaderProgram::end()
{
    disableAttributeArray(m_vertex);
    release();
}

void GraphShaderProgram::setColors(const QColor &start, const QColor &end)
{
    setUniformValue(m_cStart, start);
    setUniformValue(m_cEnd, end);
}

void GraphShaderProgram::setScaleData(const QVector4D &d)
{
    setUniformValue(m_scaleData, d);
}

void GraphShaderProgram::drawPrimitive(GLenum mode, const QVector<QVector2D> &v, int count)
{
    if (v.isEmpty() || count <= 0)
        return;
    setAttributeArray(m_vertex, GL_FLOAT, v.constData(), 2, int(sizeof(QVector2D)));
    // Never draws more vertices than the vector holds.
    QOpenGLContext::currentContext()->functions()->glDrawArrays(mode, 0, qMin(count, v.size()));
}

} // namespace Vrel::Glent::Engine::Charts
