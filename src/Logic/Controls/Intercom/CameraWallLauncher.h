#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace Vrel::Glent::Engine {
class ExpandBar;
class VrelView;
} // namespace Vrel::Glent::Engine

namespace Vrel::Glent::Logic::Controls::Intercom {

class CameraControl;

// Opens the camera wall (CameraWall.qml: every camera of the location live at once) when the
// handling side bar comes to the front, and the camera viewer bar over it when a picture of the wall
// is tapped (the wall pauses meanwhile). One wall at a time; a location change closes it.
class CameraWallLauncher : public QObject
{
    Q_OBJECT

public:
    static CameraWallLauncher *instance();

    // The handling group is on its way to the front (its side-bar animation runs).
    void monopolyComing() { m_coming = true; }
    // The handling group is in front: the wall opens with these cameras when the group just came
    // there (not when a location change reminds the controls of it).
    void monopolyReached(Engine::VrelView *view, const QList<CameraControl *> &cameras);
    // Opens the wall with these cameras unless one is open; false when none could be made.
    bool open(Engine::VrelView *view, const QList<CameraControl *> &cameras);
    // Closes the wall and its viewer bar.
    void forceClose();

    Engine::ExpandBar *wall() const;
    Engine::ExpandBar *viewerBar() const;

private slots:
    void showCamera(int index);
    void wallClosed();
    void viewerClosed();

private:
    CameraWallLauncher() = default;

    QPointer<Engine::VrelView> m_view;
    QPointer<Engine::ExpandBar> m_wall;
    QPointer<Engine::ExpandBar> m_viewer;
    bool m_coming = false;
};

} // namespace Vrel::Glent::Logic::Controls::Intercom
