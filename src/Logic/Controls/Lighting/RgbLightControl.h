#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Lighting/HeldBar.h"

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries {
class RgbLightObject;
}

namespace Vrel::Glent::Logic::Controls {

// A coloured light in the scheme: disc "R" in the light's colour and ring "S" as opaque as it is
// bright. A tap switches it; a long press on the disc opens the colour field
// ("LightColorAdjusterBar"), on the ring the brightness slider ("LightAdjusterBar"); the chosen
// colour or brightness is sent when the finger is lifted.
class RgbLightControl : public IEngineeringControl3D
{
    Q_OBJECT
    Q_PROPERTY(int dimingLightVal READ dimingLightVal WRITE setDimingLightVal NOTIFY styleChanged)
    Q_PROPERTY(int positionCount READ positionCount CONSTANT)
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString labelText READ labelText NOTIFY styleChanged)

public:
    enum Part { ColorPart = 0, BrightnessPart = 2 };

    explicit RgbLightControl(Engineries::RgbLightObject *light, QObject *parent = nullptr);
    ~RgbLightControl() override;

    // Brightness in percent, floor(value * 100); writing it sets the value live (loopback mode).
    int dimingLightVal() const;
    void setDimingLightVal(int percent);
    int positionCount() const { return 0; }
    int style() const { return m_style; }
    void setStyle(int style);
    QString labelText() const override { return QString::number(dimingLightVal()); }

    // Hue 0..359 and saturation 0..255 of the light's colour, as the colour field shows them.
    Q_INVOKABLE int hue() const;
    Q_INVOKABLE int sat() const;
    QQuickItem *openBar() const { return m_open; }

    void initSurfaces(bool active) override;

signals:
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
    // From the colour field while it is dragged: hue 0..359, saturation 0..255.
    void setHS(int h, int s);

private:
    void releaseBars();

    Engineries::RgbLightObject *m_light;
    Engine::Surface *m_disc = nullptr;
    Engine::Surface *m_ring = nullptr;
    HeldBar m_colorBar;
    HeldBar m_brightnessBar;
    QQuickItem *m_open = nullptr;
    int m_style = 2;
};

} // namespace Vrel::Glent::Logic::Controls
