/*
 * Keeps one application-wide launcher that opens the camera-wall bar on a view and, when the wall
 * reports a tapped picture, a viewer bar over it. monopolyComing arms a flag that monopolyReached
 * consumes, so only an announced arrival opens the wall. Both bars are held through guarded
 * pointers that the closed slots clear, which lets the next request build fresh ones. The wall
 * stays paused while a viewer is up.
 */
#include "Logic/Controls/Intercom/CameraWallLauncher.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Intercom/CameraControl.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QVariant>

namespace Vrel::Glent::Logic::Controls::Intercom {

CameraWallLauncher *CameraWallLauncher::instance()
{
    // Guarded pointer: if the launcher is ever destroyed, the next call makes a new one.
    static QPointer<CameraWallLauncher> launcher;
    if (!launcher) {
        launcher = new CameraWallLauncher;
        // Lives as long as the application; bars it opened are the view's.
        if (QCoreApplication::instance())
            launcher->setParent(QCoreApplication::instance());
    }
    return launcher;
}

Engine::ExpandBar *CameraWallLauncher::wall() const
{
    return m_wall;
}

Engine::ExpandBar *CameraWallLauncher::viewerBar() const
{
    return m_viewer;
}

void CameraWallLauncher::monopolyReached(Engine::VrelView *view, const QList<CameraControl *> &cameras)
{
    // Reached without a preceding monopolyComing, or a second time for the same arrival: nothing
    // opens.
    if (!m_coming)
        return;
    m_coming = false;
    open(view, cameras);
}

bool CameraWallLauncher::open(Engine::VrelView *view, const QList<CameraControl *> &cameras)
{
    // An open wall is kept as it is, with its first cameras, and counts as success.
    if (m_wall)
        return true;
    if (!view || cameras.isEmpty())
        return false;
    Engine::ExpandBar *wall = view->createExpandBar(QStringLiteral("CameraWall"));
    if (!wall)
        return false;
    m_view = view;
    m_wall = wall;
    QVariantList controls;
    for (CameraControl *c : cameras)
        controls.append(QVariant::fromValue<QObject *>(c));
    // The controls are passed as QObject pointers, so the script side can read their properties.
    QMetaObject::invokeMethod(wall, "setCotrols", Q_ARG(QVariant, QVariant(controls)));
    connect(wall, SIGNAL(closed()), this, SLOT(wallClosed()));
    connect(wall, SIGNAL(showCamera(int)), this, SLOT(showCamera(int)));
    wall->open();
    return true;
}

void CameraWallLauncher::forceClose()
{
    m_coming = false;
    if (m_viewer)
        m_viewer->close();
    if (m_wall)
        QMetaObject::invokeMethod(m_wall, "forceClose");
}

void CameraWallLauncher::showCamera(int index)
{
    // Only one viewer at a time, and only while the wall and its view still exist.
    if (m_viewer || !m_wall || !m_view)
        return;
    Engine::ExpandBar *bar = m_view->createExpandBar(QStringLiteral("CameraViewerBar"));
    if (!bar)
        return;
    m_viewer = bar;
    QMetaObject::invokeMethod(bar, "clearCams");
    // The wall's cameras as it took them from the controls (a script array of name, url, codec).
    QVariant taken = m_wall->property("cams");
    // A property written from script can arrive wrapped as a QJSValue, so it is unwrapped into
    // plain variants first.
    if (taken.userType() == qMetaTypeId<QJSValue>())
        taken = taken.value<QJSValue>().toVariant();
    const QVariantList cams = taken.toList();
    for (const QVariant &v : cams) {
        const QVariantMap cam = v.toMap();
        QMetaObject::invokeMethod(bar, "addCam", Q_ARG(QVariant, cam.value(QStringLiteral("name"))),
                                  Q_ARG(QVariant, cam.value(QStringLiteral("url"))),
                                  Q_ARG(QVariant, cam.value(QStringLiteral("codec"))));
    }
    bar->setProperty("current", index);
    m_wall->setProperty("camViewerBar", QVariant::fromValue<QObject *>(bar));
    // The wall is told its viewer and is paused until viewerClosed resumes it.
    QMetaObject::invokeMethod(m_wall, "pause");
    connect(bar, SIGNAL(closed()), this, SLOT(viewerClosed()));
    bar->open();
}

void CameraWallLauncher::viewerClosed()
{
    if (m_viewer)
        disconnect(m_viewer, nullptr, this, nullptr);
    m_viewer.clear();
    if (m_wall) {
        m_wall->setProperty("camViewerBar", QVariant::fromValue<QObject *>(nullptr));
        QMetaObject::invokeMethod(m_wall, "resume");
    }
}

void CameraWallLauncher::wallClosed()
{
    if (m_viewer)
        m_viewer->close();
    if (m_wall) {
        QMetaObject::invokeMethod(m_wall, "clearCams");
        // Disconnected and cleared so a later closed() of the same bar cannot run this again, and
        // so open() builds a new wall.
        disconnect(m_wall, nullptr, this, nullptr);
    }
    m_wall.clear();
}

} // namespace Vrel::Glent::Logic::Controls::Intercom
