#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Engine {
class Surface;
}
namespace Vrel::Glent::Logic::Engineries::Security {
class IntruderSensorObject;
}

namespace Vrel::Glent::Logic::Controls::Security {

class PinpadDialog;

// The zone ("Z") of an intrusion sensor: outlined while the sensor is guarded, its sign flashing
// (blink type 3) while it is guarded and in alarm, and half visible in the alarm group's exclusive
// view, where a tap asks for the PIN to arm or disarm this sensor alone. Whether the tap arms or
// disarms is decided at the tap, from the state the user saw.
class IntruderSensorControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT

public:
    explicit IntruderSensorControl(Engineries::Security::IntruderSensorObject *sensor, QObject *parent = nullptr);
    ~IntruderSensorControl() override;

    void blink() override { updateColors(); }
    bool Forced() override;
    PinpadDialog *pinpad() const { return m_pinpad; }
    int lastTargetState() const { return m_lastTarget; }

public slots:
    void initSurfaces(bool active) override;
    void Awake() override;
    void Sleep() override;
    void updateColors() override;
    void progressState(int startState, int targetState, float progress) override;
    void OnClick(int part) override;
    void disconnectPinpad();
    void pinpadPwd();

private:
    Engineries::Security::IntruderSensorObject *m_sensor;
    PinpadDialog *m_pinpad;
    Engine::Surface *m_zone = nullptr;
    float m_opacity = 0.0f;
    int m_lastTarget = 0;
    bool m_pendingGuard = false;
};

} // namespace Vrel::Glent::Logic::Controls::Security
