#pragma once

#include "Engine/Geometry/Vertex.h"

#include <QMatrix4x4>
#include <QQuickItem>
#include <vector>

// The bare reference of the window benchmark: a Qt Quick item that draws a fixed list of
// triangles from one static vertex buffer, with the scene's shader and one colour, into an
// offscreen buffer of the kind the scene uses (plain or multisampled), in the render phase, and
// shows it through a texture node. Every update() is one more frame.
class ReferenceItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit ReferenceItem(QQuickItem *parent = nullptr);

    // Before the first frame: the triangles (world coordinates) and the camera.
    void setScene(std::vector<Vrel::Glent::Engine::Vertex> vertices, const QMatrix4x4 &view,
                  const QMatrix4x4 &proj);
    // The next frame draws into a new buffer of this kind.
    void setMultisampled(bool on);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    std::vector<Vrel::Glent::Engine::Vertex> m_vertices;
    QMatrix4x4 m_view, m_proj;
    bool m_multisampled = false;
};
