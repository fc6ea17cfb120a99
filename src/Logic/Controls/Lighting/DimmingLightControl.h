#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Lighting/HeldBar.h"

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries {
class DimmingLightObject;
}

namespace Vrel::Glent::Logic::Controls {

// A dimmed light in the scheme: shape "S" filled with the state colour as opaque as the light is
// bright. A tap switches it; a long press opens the brightness slider ("LightAdjusterBar"), which
// follows the finger and sends the chosen level when it is lifted.
class DimmingLightControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT
    Q_PROPERTY(int dimingLightVal READ dimingLightVal WRITE setDimingLightVal NOTIFY labelTextChanged)
    Q_PROPERTY(int positionCount READ positionCount CONSTANT)
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString labelText READ labelText NOTIFY labelTextChanged)

public:
    explicit DimmingLightControl(Engineries::DimmingLightObject *light, QObject *parent = nullptr);
    ~DimmingLightControl() override;

    int dimingLightVal() const;
    void setDimingLightVal(int percent);
    int positionCount() const;
    int style() const { return m_style; }
    void setStyle(int style);
    QString labelText() const override;

    QColor stateColor() const;
    QColor zoneColor() const;
    // The fill's opacity at this level (inverted for the blue lights of the alternative colour set).
    double fillAlpha() const;
    QQuickItem *openBar() const { return m_bar.item(); }

    void initSurfaces(bool active) override;
    void blink() override { updateColors(); }

signals:
    void styleChanged();
    void labelTextChanged();

public slots:
    void OnClick(int part) override;
    void OnLongClick(int part, const QPoint &pos) override;
    void OnMoved(const QPoint &pos) override;
    void OnReleased() override;
    void Awake() override;
    void Sleep() override;
    void updateColors() override;
    void progressState(int startState, int targetState, float progress) override;
    // The lighting bar became exclusive: the light shows its label while it works.
    void setMonopoly() override;
    void clicked() {}
    void released(int val);

private:
    Engineries::DimmingLightObject *m_light;
    Engine::Surface *m_shape = nullptr;
    HeldBar m_bar;
    int m_style = 2;
};

} // namespace Vrel::Glent::Logic::Controls
