#pragma once

#include "Logic/Controls/Lighting/ShapeLightControl.h"

#include <QColor>

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries {
class SwitchingLightObject;
}

namespace Vrel::Glent::Logic::Controls {

// A switched light in the scheme: shape "S" filled in the on colour while on; a tap switches it. A
// light the controller reports as faulty blinks a white outline; before any report it is not drawn.
class SwitchingLightControl : public ShapeLightControl
{
    Q_OBJECT
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString labelText READ labelText CONSTANT)

public:
    explicit SwitchingLightControl(Engineries::SwitchingLightObject *light, QObject *parent = nullptr);
    ~SwitchingLightControl() override;

    // The building's alternative colour set (switching and dimming lights); the location builder sets
    // it for every project it builds.
    static void setExoticColors(bool on);
    static bool exoticColors();

    int style() const { return m_style; }
    void setStyle(int style);
    QString labelText() const override { return QStringLiteral("AUTO"); }

    // The colours of this light under the current skin and colour set.
    QColor onColor() const;
    QColor offColor() const;
    QColor zoneColor() const;

    void initSurfaces(bool active) override;

signals:
    void styleChanged();
    void labelTextChanged();

public slots:
    void OnClick(int part) override;
    void Awake() override;
    void updateColors() override;
    void clicked();

private:
    Engineries::SwitchingLightObject *m_light;
    Engine::Surface *m_click = nullptr;
    int m_style = 0;
};

} // namespace Vrel::Glent::Logic::Controls
