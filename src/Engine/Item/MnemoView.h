#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QPointer>
#include <QPolygonF>
#include <QQuickItem>
#include <QRect>
#include <QSharedPointer>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Engine {

class ISceneControl;
class SGMnemoNode;
class VrelProject;

// The Qt Quick item that shows the scene: camera matrices, the scene-graph node with its
// renderer, label projection and the lines from camera pictures to their cameras. It redraws
// only when something marked it changed; an idle scene produces no frames.
//
// Everything here belongs to the GUI thread. The render thread reads it only inside
// updatePaintNode, while the GUI thread is blocked.
class MnemoView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float ctrlsOpacity READ ctrlsOpacity WRITE setCtrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(QRect viewPort READ viewPort WRITE setViewPort NOTIFY viewPortChanged)

public:
    explicit MnemoView(QQuickItem *parent = nullptr);
    ~MnemoView() override;

    float ctrlsOpacity() const { return m_ctrlsOpacity; }
    void setCtrlsOpacity(float v);
    QRect viewPort() const { return m_viewPort; }
    void setViewPort(const QRect &r);

    void setProject(QSharedPointer<VrelProject> project);
    QSharedPointer<VrelProject> project() const { return m_project; }
    void SetPerspective(float fovy, float aspect, float zNear, float zFar);
    const QMatrix4x4 &projectionMatrix() const { return m_proj; }
    const QMatrix4x4 &viewMatrix() const { return m_view; }
    // The label point of a control in item coordinates; false when the point lies behind the eye or
    // does not project to a finite position.
    bool labelOnScreen(uint nModel, uint nLabel, QPointF *at);
    bool isChanged() const { return m_changed; }
    // The skin's background colour, as last read by updateSkin().
    QColor background() const { return m_background; }
    // The label lines as built for the renderer (device pixels).
    const QVector<QPolygonF> &labelLines() const { return m_lines; }
    bool linesShown() const { return m_showLines; }
    // The scene-graph node (render thread object; null before the first frame).
    SGMnemoNode *node() const { return m_node; }

    // A line from the anchor (a camera's label point on screen) to a label point, both in item
    // pixels, scaled to device pixels; empty when the anchor is less than the drop above the label.
    static QPolygonF buildLine(const QPoint &anchor, const QPoint &label, float drop, float dpr);

signals:
    void newProject(QSharedPointer<Vrel::Glent::Engine::VrelProject> project);
    void glReady();
    void matrixChanged();
    void useAAChanged();
    void ctrlsOpacityChanged();
    void viewPortChanged();

public slots:
    void Update();
    void UpdateMatrix();
    virtual void currentLocationChanged();
    QVector3D labelToScreen(uint nModel, uint nLabel);
    QVector3D labelToScreen(Vrel::Glent::Engine::ISceneControl *ctrl);
    void setWireframe(bool on);
    void addLabelLine(QQuickItem *item);
    void clearLabelLines();
    void updLines();
    void showLines(bool show);
    void updateSkin();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;
    float dpr() const;

    bool m_changed = true;
    QRect m_viewPort{0, 0, -1, -1};
    QVector<QPointer<QQuickItem>> m_labelItems;
    float m_drop = 20.0f;
    float m_ctrlsOpacity = 0.0f;
    SGMnemoNode *m_node = nullptr;
    QMatrix4x4 m_proj;
    QMatrix4x4 m_view;
    QSharedPointer<VrelProject> m_project;

private:
    void onUseAAChanged();
    ISceneControl *labelControl(QQuickItem *item) const;

    // Handed to the renderer in the next synchronisation.
    QVector<QPolygonF> m_lines;
    bool m_showLines = true;
    bool m_wireframe = false;
    bool m_skinDirty = true;
    bool m_fboDirty = false;
    bool m_projectDirty = true;
    bool m_glReadySent = false;
    QColor m_background{0x21, 0x21, 0x21};
};

} // namespace Vrel::Glent::Engine
