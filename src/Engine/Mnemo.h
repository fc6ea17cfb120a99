#pragma once

#include <QColor>
#include <QQuickItem>
#include <QRect>

namespace Vrel::Glent::Engine {

// Scene item of main.qml. This is the stand-in until the 3D scene lands: it clears to the skin's
// background colour and reports glReady() after its first frame, so that the application starts.
class Mnemo : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float ctrlsOpacity READ ctrlsOpacity WRITE setCtrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(QRect viewPort READ viewPort WRITE setViewPort NOTIFY viewPortChanged)

public:
    explicit Mnemo(QQuickItem *parent = nullptr);

    float ctrlsOpacity() const { return m_ctrlsOpacity; }
    void setCtrlsOpacity(float v);
    QRect viewPort() const { return m_viewPort; }
    void setViewPort(const QRect &r);
    QColor background() const { return m_background; }

signals:
    void glReady();
    void matrixChanged();
    void useAAChanged();
    void ctrlsOpacityChanged();
    void viewPortChanged();
    void playTouch();

public slots:
    void Update();
    void updateSkin();
    void setWireframe(bool on);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    float m_ctrlsOpacity = 0.0f;
    QRect m_viewPort{0, 0, -1, -1};
    QColor m_background{0x21, 0x21, 0x21};
    bool m_readySent = false;
};

} // namespace Vrel::Glent::Engine
