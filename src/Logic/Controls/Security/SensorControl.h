#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"

#include <QColor>

namespace Vrel::Glent::Engine {
class Surface;
}
namespace Vrel::Glent::Logic::Engineries::Security {
class SensorObject;
}

namespace Vrel::Glent::Logic::Controls::Security {

// The zone ("Z") and sign of a fire or leakage sensor: invisible while the sensor is at rest,
// flashing in the sensor kind's turn of the blink manager while it is triggered. The concrete
// controls give the blink type, the sign and the skin colours.
class SensorControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT

public:
    // Marker numbers of the scene (the sign drawn at the label point).
    enum Marker { IntrusionMarker = 0, FireMarker = 1, LeakageMarker = 2 };

    SensorControl(Engineries::Security::SensorObject *sensor, Type blinkType, Marker marker,
                  const QColor *fill, const QColor *sign, QObject *parent = nullptr);
    ~SensorControl() override;

    void blink() override { updateColors(); }
    bool Forced() override;

public slots:
    void initSurfaces(bool active) override;
    void Sleep() override;
    void updateColors() override;
    void progressState(int startState, int targetState, float progress) override;

private:
    Engineries::Security::SensorObject *m_sensor;
    Marker m_marker;
    const QColor *m_fill;
    const QColor *m_sign;
    Engine::Surface *m_zone = nullptr;
};

} // namespace Vrel::Glent::Logic::Controls::Security
