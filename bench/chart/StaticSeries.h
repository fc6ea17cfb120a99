#pragma once

#include <QColor>
#include <QQuickItem>
#include <QRect>
#include <QVector2D>
#include <QVector4D>
#include <QVector>

class QOpenGLBuffer;
class QSGSimpleTextureNode;

namespace Vrel::Glent::Engine::Charts {
class ChartFBO;
class GraphShaderProgram;
} // namespace Vrel::Glent::Engine::Charts

// The reference frame of the chart benchmark: series vertices handed over once, kept in one static
// vertex buffer and drawn every frame with the chart's own shader into a texture of the chart's size,
// which the scene graph shows as it shows the chart's. No painter, no axes, no vertex building.
class StaticSeries : public QQuickItem
{
    Q_OBJECT
public:
    struct Scene
    {
        QVector<QVector2D> fill;  // triangles
        QVector<QVector2D> lines; // line pairs
        QRect glRect;             // the plot in the texture, GL window coordinates
        QVector4D scaleData;
        QColor line, fillTop, fillBottom;
        float lineWidth = 3.0f;
    };

    explicit StaticSeries(QQuickItem *parent = nullptr);
    ~StaticSeries() override;

    // GUI thread: the vertices go into the buffer at the next frame.
    void setScene(const Scene &scene);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    Scene m_scene;
    bool m_upload = false;
    QSGSimpleTextureNode *m_node = nullptr;
    Vrel::Glent::Engine::Charts::ChartFBO *m_texture = nullptr;
    Vrel::Glent::Engine::Charts::GraphShaderProgram *m_program = nullptr;
    QOpenGLBuffer *m_buffer = nullptr;
};
