#pragma once

#include "Engine/Scene/Arrangement.h"
#include "Logic/Controls/IEngineeringControl3D.h"

#include <QList>
#include <QPointer>

namespace Vrel::Glent::Engine {
class ExpandBar;
class Surface;
class VrelView;
namespace Ani {
class VGLArrAni;
}
} // namespace Vrel::Glent::Engine

namespace Vrel::Glent::Logic::Engineries {
class CameraObject;
}

namespace Vrel::Glent::Logic::Controls::Intercom {

// A camera in the scheme: its body ("F") and view beam ("Z"). A tap flies the scene to the camera's
// own view, then opens the camera viewer bar with every camera of the location (this one shown);
// closing the bar flies back to the view the tap came from. While the handling side bar is in front
// the camera carries a label with its live picture, and the camera wall opens (CameraWallLauncher).
class CameraControl : public IEngineeringControl3D
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString codec READ codec CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit CameraControl(Engineries::CameraObject *camera, QObject *parent = nullptr);
    // A camera with a view of its own (the arrangement the tap flies to).
    CameraControl(Engineries::CameraObject *camera, const Engine::Arrangement &view, QObject *parent = nullptr);
    ~CameraControl() override;

    QString url() const;
    QString codec() const;
    QString name() const;
    bool hasView() const { return m_hasView; }
    const Engine::Arrangement &cameraView() const { return m_camArr; }
    // The open viewer bar (null when none) and whether closing it flies back.
    Engine::ExpandBar *bar() const;
    bool flyBack() const { return m_flyBack; }

    // The awake camera controls of the shown location, in the order they woke up.
    static QList<CameraControl *> locControls();

public slots:
    void initSurfaces(bool active) override;
    void Awake() override;
    void Sleep() override;
    void OnClick(int part) override;
    // A tap on the camera's label: as a tap on the camera.
    void labelClicked() override { OnClick(0); }
    void beginLocChange() override;
    void progressState(int startState, int targetState, float progress) override;
    void setMonopoly() override;
    void updateColors() override;
    void barClosed();
    void showBar();

private:
    Engine::VrelView *view() const;
    // The camera's view with the models it does not place kept where `from` has them.
    Engine::Arrangement targetFrom(const Engine::Arrangement &from) const;
    void fly(const Engine::Arrangement &to, bool thenShowBar);
    void stopFlight();

    static QList<QPointer<CameraControl>> &m_LocControls();

    Engineries::CameraObject *m_camera;
    Engine::Surface *m_frame = nullptr;
    Engine::Surface *m_beam = nullptr;
    QPointer<Engine::ExpandBar> m_bar;
    QPointer<Engine::Ani::VGLArrAni> m_flight;
    bool m_flyBack = false;
    bool m_hasView = false;
    Engine::Arrangement m_savedArr;
    Engine::Arrangement m_camArr;
};

} // namespace Vrel::Glent::Logic::Controls::Intercom
