#pragma once

#include "Engine/Input/ITouchView.h"
#include "Engine/Input/ScenePicker.h"
#include "Engine/Input/TouchNavigator.h"
#include "Engine/Item/MnemoView.h"
#include "Engine/Scene/Transition.h"

#include <QPoint>
#include <QVariant>

namespace Vrel::Glent::Engine {

// Gesture interpretation over the scene: the pointer events that Mnemo recognises arrive here and
// become clicks, long presses and drags of controls, location changes by tap, spread and swipe,
// and the elastic pan of the view (TouchNavigator, with ScenePicker for the rays). It also answers
// the label occlusion test of the root view.
class MnemoUA : public MnemoView, protected ITouchView
{
    Q_OBJECT
public:
    explicit MnemoUA(QQuickItem *parent = nullptr);

    // The screen triangles of a model's transitions (when it is attached) and their removal
    // (when its location is detached).
    void UpdateNavSurfaces(int modelId, QVector<Transition> &transitions);
    void clearNavSurfaces();
    // Whether a control's label is seen from the arrangement's eye past the model's constructions.
    bool isLabelVisible(Arrangement arrangement, unsigned modelId, unsigned controlId);

    // Picking with the camera on screen; y of FindSelected counts from the bottom of the item.
    Selection FindSelected(float x, float y) const;
    QVector3D referencePoint(int x, int y) const;
    void sceneSelectionPiece(int x, int y, QVector3D &nearPt, QVector3D &farPt) const;
    void UpdateSelectionPiece(float x, float y, QMatrix4x4 m, QVector3D &nearPt, QVector3D &farPt) const;
    static bool SurfaceSelected(const Surface &surface, QVector3D p0, QVector3D p1, float &t);
    static bool gestCross(QPointF a, QPointF b, QPointF c, QPointF d, float &t);
    bool navGesture(QPointF a, QPointF b);

    const TouchNavigator &navigator() const { return m_nav; }

signals:
    void playTouch();
    void ctrlClicked(int mdl, int ctrl, int cmd);
    void ctrlPressed(int mdl, int ctrl, int cmd);
    void ctrlLPressed(int mdl, int ctrl, int cmd);

public slots:
    // Each variant holds a QPoint in item coordinates (y down).
    virtual void pressed(const QVariant &pos);
    virtual void moved(const QVariant &pos);
    virtual void released(const QVariant &pos);
    virtual void clicked(const QVariant &pos);
    virtual void longpressed(const QPoint &pos);
    virtual void navigateAt(const QPoint &pos);

protected:
    SceneCamera touchCamera() const override;
    void touchShowLines(bool show) override { showLines(show); }
    void touchUpdateMatrix() override { UpdateMatrix(); }
    void touchUpdate() override { Update(); }
    void touchPlayTouch() override { emit playTouch(); }

private:
    TouchNavigator m_nav;
};

} // namespace Vrel::Glent::Engine
