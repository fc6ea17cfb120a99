#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Lighting/HeldBar.h"

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries {
class DynamicLightObject;
}

namespace Vrel::Glent::Logic::Controls {

// A scene light in the scheme: shape "S" in the current scene's colour while on. A tap switches it;
// a long press opens the scene slider ("DynamicLightAdjuster"), which walks the light's scenes and
// plays the chosen one when the finger is lifted.
class DynamicLightControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT
    Q_PROPERTY(int dimingLightVal READ dimingLightVal WRITE setDimingLightVal NOTIFY labelTextChanged)
    Q_PROPERTY(int scenarioCount READ scenarioCount CONSTANT)
    Q_PROPERTY(bool isOn READ isOn NOTIFY labelTextChanged)
    Q_PROPERTY(QString labelText READ labelText NOTIFY labelTextChanged)
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)

public:
    explicit DynamicLightControl(Engineries::DynamicLightObject *light, QObject *parent = nullptr);
    ~DynamicLightControl() override;

    // The current scene's identifier; writing one plays that scene.
    int dimingLightVal() const;
    void setDimingLightVal(int id);
    int scenarioCount() const;
    bool isOn() const;
    int style() const { return m_style; }
    void setStyle(int style);
    // The current scene's name while on, else the name of the "off" scene (id 0).
    QString labelText() const override;
    QColor fillColor() const;
    QQuickItem *openBar() const { return m_bar.item(); }

    void initSurfaces(bool active) override;
    void blink() override { updateColors(); }

    // The slider walks the scenes in project order; identifiers need not be 0..n-1.
    Q_INVOKABLE int sceneIdAt(int index) const;
    Q_INVOKABLE int sceneIndexOf(int id) const;

signals:
    void labelTextChanged();
    void styleChanged();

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
    QString sceneName(int id) const;
    QColor sceneColor(int id) const;

private:
    Engineries::DynamicLightObject *m_light;
    Engine::Surface *m_shape = nullptr;
    HeldBar m_bar;
    int m_style = 2;
};

} // namespace Vrel::Glent::Logic::Controls
