#pragma once

#include <QQuickItem>

class QPainter;
class QSGSimpleTextureNode;

namespace Vrel::Glent::Engine::Charts {

class ChartFBO;

// A Qt Quick item that paints itself into an offscreen texture with a QPainter (and raw GL inside
// it); the scene graph shows the texture. The paint runs in the render thread while the GUI thread
// waits in the synchronisation, so it may read the item's state directly.
class ChartFrame : public QQuickItem
{
    Q_OBJECT
public:
    explicit ChartFrame(QQuickItem *parent = nullptr);
    ~ChartFrame() override;

    // The texture's size in device pixels, or (-1, -1) before it exists.
    QSize frameSize() const;
    // How often the texture was (re)allocated; 0 before it exists.
    int textureAllocations() const;
    qreal devicePixelRatio() const;

public slots:
    // Marks the picture stale and schedules a scene-graph update when visible.
    void Update();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void releaseResources() override;
    // Render thread, context current: GL set-up on the first frame.
    virtual void init() = 0;
    // Render thread: one frame into the bound texture.
    virtual void paint(QPainter *painter) = 0;

private:
    QSGSimpleTextureNode *m_node = nullptr;
    ChartFBO *m_texture = nullptr;
    bool m_dirty = false;
};

} // namespace Vrel::Glent::Engine::Charts
