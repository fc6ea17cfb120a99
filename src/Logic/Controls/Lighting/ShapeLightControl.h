#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Lighting/HeldBar.h"

#include <QColor>

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Controls {

// Base of the lights drawn as one shape "S" (switching, dimming and scene lights): the shape is
// painted from the light's state while the light works, not drawn before its first report, and
// blinks a white outline while the controller reports it faulty. A light with an adjuster holds the
// bar its long press opened until the finger is lifted; the finger's moves go to that bar, and the
// bar goes back when the control sleeps or is destroyed.
class ShapeLightControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT

public:
    explicit ShapeLightControl(Engineries::IEngineeringObject *light, QObject *parent = nullptr);
    ~ShapeLightControl() override;

    QQuickItem *openBar() const { return m_bar.item(); }

    void initSurfaces(bool active) override;
    void blink() override { updateColors(); }

public slots:
    void OnMoved(const QPoint &pos) override;
    void Awake() override;
    void Sleep() override;
    void progressState(int startState, int targetState, float progress) override;

protected:
    // Paints the shape: a working light gets `fill` and `contour` (and stops blinking); one without a
    // report yet is not drawn; a faulty one blinks its outline in `invalid`.
    void paintShape(bool valid, bool initial, const QColor &fill, const QColor &contour,
                    const QColor &invisible, const QColor &invalid);

    Engine::Surface *m_shape = nullptr;
    HeldBar m_bar;
};

} // namespace Vrel::Glent::Logic::Controls
