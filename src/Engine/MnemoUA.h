#pragma once

#include "Engine/MnemoView.h"

#include <QPoint>
#include <QVariant>

namespace Vrel {
namespace Glent {
namespace Engine {

// Gesture interpretation over the scene: the pointer events that Mnemo recognises arrive here.
// Picking, panning and navigation are built on this seam by the navigation and picking logic;
// until it lands these entry points leave the scene untouched.
class MnemoUA : public MnemoView
{
    Q_OBJECT
public:
    explicit MnemoUA(QQuickItem *parent = nullptr);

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
};

} // namespace Engine
} // namespace Glent
} // namespace Vrel
