#pragma once

#include <QColor>
#include <QOpenGLShaderProgram>
#include <QRect>
#include <QVector2D>
#include <QVector4D>
#include <QVector>

namespace Vrel::Glent::Engine::Charts {

// Draws series geometry given in plot pixels (origin bottom-left) with a vertical colour gradient
// from the plot's bottom to its top. Render thread only, context current.
class GraphShaderProgram : public QOpenGLShaderProgram
{
    Q_OBJECT
public:
    GraphShaderProgram();

    bool usable() const { return m_usable; }
    // Binds the program for the plot rectangle r (GL window coordinates) and turns on blending.
    void begin(const QRect &r);
    void end();
    void setColors(const QColor &start, const QColor &end);
    void setScaleData(const QVector4D &d);
    void drawPrimitive(GLenum mode, const QVector<QVector2D> &v, int count);

private:
    void Init();

    bool m_usable = false;
    int m_vertex = -1;
    int m_view = -1;
    int m_cStart = -1;
    int m_cEnd = -1;
    int m_scaleData = -1;
};

} // namespace Vrel::Glent::Engine::Charts
