#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

#include <QVariantAnimation>

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries {
class DoorPhoneObject;
}

namespace Vrel::Glent::Logic::Controls::Intercom {

// A door phone in the scheme: its box (surface "F") and beam ("Z") in the door-phone colours,
// pulsing while the door phone rings. A tap opens the door-phone bar.
class DoorPhoneControl : public IEngineeringControl3D
{
    Q_OBJECT

public:
    // One beat of the ringing pulse.
    static constexpr int PulseMs = 800;

    explicit DoorPhoneControl(Engineries::DoorPhoneObject *phone, QObject *parent = nullptr);
    ~DoorPhoneControl() override;

    bool pulsing() const { return m_pulse.state() == QAbstractAnimation::Running; }

signals:
    void sipState(int state);

public slots:
    void initSurfaces(bool active) override;
    void Awake() override;
    void Sleep() override;
    void OnClick(int part) override;
    void stateChanged();
    void closed();
    void progressState(int startState, int targetState, float progress) override;
    void updateColors() override;
    void acceptCall();
    void closeCall();
    void pass();
    void mute();

private slots:
    void openBar();

private:
    Engineries::DoorPhoneObject *m_phone;
    Engine::Surface *m_frame = nullptr;
    Engine::Surface *m_beam = nullptr;
    QVariantAnimation m_pulse;
};

} // namespace Vrel::Glent::Logic::Controls::Intercom
