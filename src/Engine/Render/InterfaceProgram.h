#pragma once

#include <QColor>
#include <QOpenGLShaderProgram>

namespace Vrel::Glent::Engine {

// The program of screen-space quads (the vignette over the scene): one attribute "Vertex" of four
// floats (x, y, s, t) and one colour uniform "vColor".
class InterfaceProgram : public QOpenGLShaderProgram
{
public:
    InterfaceProgram();

    // Compiles and links ":/Shaders/interface.vp" and ":/Shaders/interface.fp"; false on failure
    // (the locations stay -1).
    bool Init();
    void Viewport(int w, int h);
    void setColor(const QColor &c);
    void bindAttributes();
    void releaseAttributes();

    int vertexLocation() const { return m_vertex; }
    int colorLocation() const { return m_color; }

private:
    int m_vertex = -1;
    int m_color = -1;
};

} // namespace Vrel::Glent::Engine
