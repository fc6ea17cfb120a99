/*
 * Wraps the scene's shader program. Init builds it from two resource shaders and caches the
 * uniform and attribute locations. The setters write to those locations, and the attribute pair
 * points position and normal at the bound vertex buffer. Uniform writes act on the program in use,
 * so callers bind it first, as render() and InitLight() do.
 */
#include "Engine/Render/MnemoProgram.h"

#include "Engine/Geometry/Vertex.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine {

MnemoProgram::MnemoProgram() = default;

bool MnemoProgram::Init()
{
    // The chain stops at the first failure, so a failed vertex compile skips the fragment shader
    // and the link.
    if (!addCacheableShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Shaders/mnemo.vp")) ||
        !addCacheableShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/Shaders/mnemo.fp")) ||
        !link()) {
        qWarning().noquote() << "MnemoProgram: shader build failed:" << log();
        return false;
    }
    // The program stays bound after success; names the shaders lack give -1, which GL ignores in
    // the setters.
    bind();
    m_useLight = uniformLocation("useLight");
    m_normMatrix = uniformLocation("NormMatrix");
    m_l0Ambient = uniformLocation("l0Ambient");
    m_l0Dir = uniformLocation("l0Dir");
    m_l0Diff = uniformLocation("l0Diff");
    m_color = uniformLocation("Color");
    m_offset = uniformLocation("offset");
    m_model = uniformLocation("model");
    m_view = uniformLocation("view");
    m_proj = uniformLocation("proj");
    m_vertex = attributeLocation("Vertex");
    m_normal = attributeLocation("VertexNormal");
    return true;
}

void MnemoProgram::SetProj(const QMatrix4x4 &m)
{
    setUniformValue(m_proj, m);
}
void MnemoProgram::SetView(const QMatrix4x4 &m)
{
    setUniformValue(m_view, m);
}
void MnemoProgram::setModel(const QMatrix4x4 &m)
{
    setUniformValue(m_model, m);
}
void MnemoProgram::SetLightDir(const QVector3D &d)
{
    setUniformValue(m_l0Dir, d);
}
void MnemoProgram::SetLightAmbient(const QColor &c)
{
    setUniformValue(m_l0Ambient, c);
}
void MnemoProgram::SetLightDiffuse(const QColor &c)
{
    setUniformValue(m_l0Diff, c);
}

void MnemoProgram::SetSurfaceColor(const QColor &c)
{
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    // Blending is global GL state that lasts for later draws; the test is exact, so alpha 254
    // already turns it on.
    if (c.alphaF() != 1.0)
        f->glEnable(GL_BLEND);
    else
        f->glDisable(GL_BLEND);
    setUniformValue(m_color, c);
}

void MnemoProgram::useLight(bool on)
{
    setUniformValue(m_useLight, on ? 1.0f : 0.0f);
}

void MnemoProgram::bindModelAttributes()
{
    useLight(true);
    if (m_normal >= 0) {
        // Normals start 12 bytes in, after three position floats; with a 24-byte stride, vertex
        // i's normal is at 24*i+12.
        setAttributeBuffer(m_normal, GL_FLOAT, 12, 3, int(sizeof(Vertex)));
        enableAttributeArray(m_normal);
    }
    if (m_vertex >= 0) {
        setAttributeBuffer(m_vertex, GL_FLOAT, 0, 3, int(sizeof(Vertex)));
        enableAttributeArray(m_vertex);
    }
}

void MnemoProgram::releaseModelAttributes()
{
    useLight(false);
    if (m_normal >= 0)
        disableAttributeArray(m_normal);
    if (m_vertex >= 0)
        disableAttributeArray(m_vertex);
}

} // namespace Vrel::Glent::Engine
