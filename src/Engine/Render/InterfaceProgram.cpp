/*
 * Wraps the vignette shader program: Init() builds it from two resource files and caches the
 * attribute and uniform locations that the draw helpers use.
 */
#include "Engine/Render/InterfaceProgram.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine {

InterfaceProgram::InterfaceProgram() = default;

bool InterfaceProgram::Init()
{
    // Short-circuits: a failed vertex shader skips the fragment shader and the link, and the log
    // is printed in any failing case.
    if (!addCacheableShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Shaders/interface.vp")) ||
        !addCacheableShaderFromSourceFile(QOpenGLShader::Fragment,
                                          QStringLiteral(":/Shaders/interface.fp")) ||
        !link()) {
        qWarning().noquote() << "InterfaceProgram: shader build failed:" << log();
        return false;
    }
    m_vertex = attributeLocation("Vertex");
    m_color = uniformLocation("vColor");
    return true;
}

void InterfaceProgram::Viewport(int w, int h)
{
    QOpenGLContext::currentContext()->functions()->glViewport(0, 0, w, h);
}

void InterfaceProgram::setColor(const QColor &c)
{
    setUniformValue(m_color, c);
}

void InterfaceProgram::bindAttributes()
{
    // Without a Vertex attribute location both attribute helpers do nothing.
    if (m_vertex < 0)
        return;
    // Reads four tightly packed floats per vertex from offset 0 of the currently bound buffer, so
    // the quad must be bound first.
    setAttributeBuffer(m_vertex, GL_FLOAT, 0, 4, 0);
    enableAttributeArray(m_vertex);
}

void InterfaceProgram::releaseAttributes()
{
    if (m_vertex >= 0)
        disableAttributeArray(m_vertex);
}

} // namespace Vrel::Glent::Engine
