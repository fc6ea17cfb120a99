#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QVector3D>

namespace Vrel::Glent::Engine {

// The scene's shader program: per-vertex two-sided diffuse light with a floor, one colour per draw.
class MnemoProgram : public QOpenGLShaderProgram
{
public:
    MnemoProgram();

    // Compiles ":/Shaders/mnemo.vp" and ":/Shaders/mnemo.fp", links, binds and looks the locations
    // up. On failure the locations stay -1 and false is returned.
    bool Init();

    void SetProj(const QMatrix4x4 &m);
    void SetView(const QMatrix4x4 &m);
    void setModel(const QMatrix4x4 &m);
    void SetLightDir(const QVector3D &d);
    void SetLightAmbient(const QColor &c);
    void SetLightDiffuse(const QColor &c);
    // Blending on for anything not fully opaque, then the colour.
    void SetSurfaceColor(const QColor &c);
    void useLight(bool on);
    // Attributes of the bound vertex buffer: the 24-byte Vertex layout (position, normal).
    void bindModelAttributes();
    void releaseModelAttributes();

    int vertexLocation() const { return m_vertex; }
    int normalLocation() const { return m_normal; }

private:
    int m_useLight = -1;
    int m_normMatrix = -1;
    int m_l0Ambient = -1;
    int m_l0Dir = -1;
    int m_l0Diff = -1;
    int m_color = -1;
    int m_offset = -1;
    int m_model = -1;
    int m_view = -1;
    int m_proj = -1;
    int m_vertex = -1;
    int m_normal = -1;
};

} // namespace Vrel::Glent::Engine
