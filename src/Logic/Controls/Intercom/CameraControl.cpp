/*
 * A camera's control, which paints its frame "F" and beam "Z" surfaces with the skin's camera
 * colours. It keeps a process-wide list of awake camera controls. A click opens a camera viewer
 * bar that lists every awake camera. When the control was built with a view arrangement, the scene
 * first flies to that view, the bar opens when the flight finishes, and the scene flies back to
 * the saved arrangement when the bar closes. Side-bar transitions into Exclusive notify
 * CameraWallLauncher, and beginLocChange cancels any flight and bar.
 */
#include "Logic/Controls/Intercom/CameraControl.h"

#include "Engine/Ani/VGLArrAni.h"
#include "Engine/Scene/Control.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Intercom/CameraWallLauncher.h"
#include "Logic/Engineries/Intercom/CameraObject.h"

#include <QDebug>
#include <QVariant>

namespace Vrel::Glent::Logic::Controls::Intercom {

namespace {

// Side-bar state in which a group is in front of the others.
constexpr int Exclusive = 3;

const QString FrameSurface = QStringLiteral("F");
const QString BeamSurface = QStringLiteral("Z");

} // namespace

// Function-local static shared by all cameras. Its QPointer entries turn null when a control is
// destroyed, so readers must skip them.
QList<QPointer<CameraControl>> &CameraControl::m_LocControls()
{
    static QList<QPointer<CameraControl>> controls;
    return controls;
}

QList<CameraControl *> CameraControl::locControls()
{
    QList<CameraControl *> out;
    // Null entries are dropped, so the result holds only live controls in the order they woke.
    for (const QPointer<CameraControl> &c : qAsConst(m_LocControls())) {
        if (c)
            out.append(c.data());
    }
    return out;
}

CameraControl::CameraControl(Engineries::CameraObject *camera, QObject *parent)
    : IEngineeringControl3D(camera, parent), m_camera(camera)
{
}

CameraControl::CameraControl(Engineries::CameraObject *camera, const Engine::Arrangement &view, QObject *parent)
    : IEngineeringControl3D(camera, parent), m_camera(camera), m_hasView(true), m_camArr(view)
{
}

CameraControl::~CameraControl()
{
    // Removes this control, then purges any entries already nulled by other destroyed controls.
    m_LocControls().removeAll(QPointer<CameraControl>(this));
    m_LocControls().removeAll(QPointer<CameraControl>());
    stopFlight();
    if (m_bar) {
        // Disconnected first, so a closed() from the bar cannot call barClosed on an object being
        // destroyed.
        disconnect(m_bar, nullptr, this, nullptr);
        if (Engine::VrelView *v = view())
            v->releaseBar(m_bar.data());
        else
            m_bar->deleteLater();
    }
}

Engine::ExpandBar *CameraControl::bar() const
{
    return m_bar;
}

QString CameraControl::url() const
{
    return m_camera ? m_camera->getPath() : QString();
}

QString CameraControl::codec() const
{
    return m_camera ? m_camera->getCodec() : QString();
}

QString CameraControl::name() const
{
    return m_camera ? m_camera->name() : QString();
}

Engine::VrelView *CameraControl::view() const
{
    // The view is the camera's host only when that host is a VrelView; otherwise it is null.
    return m_camera ? dynamic_cast<Engine::VrelView *>(m_camera->host()) : nullptr;
}

void CameraControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    m_frame = m_control ? m_control->surface(FrameSurface) : nullptr;
    m_beam = m_control ? m_control->surface(BeamSurface) : nullptr;
}

void CameraControl::Awake()
{
    IEngineeringControl3D::Awake();
    // The contains check keeps one entry per control across repeated Awake calls.
    if (!m_LocControls().contains(QPointer<CameraControl>(this)))
        m_LocControls().append(this);
    if (m_frame)
        m_frame->enable(active(), 0);
    if (m_beam)
        m_beam->enable(active(), 1);
}

void CameraControl::Sleep()
{
    IEngineeringControl3D::Sleep();
    // Only this camera leaves: the next location's cameras may already be awake.
    m_LocControls().removeAll(QPointer<CameraControl>(this));
}

void CameraControl::updateColors()
{
    // Reads the globals on each call, so a skin change shows at the next repaint.
    if (m_frame)
        m_frame->fillColor = CAMERA_FRAME;
    if (m_beam)
        m_beam->fillColor = CAMERA_BEAM;
    IEngineeringControl3D::updateColors();
}

void CameraControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    // The handling group is coming to the front: the camera wall opens when it gets there.
    if (targetState == Exclusive && startState != Exclusive)
        CameraWallLauncher::instance()->monopolyComing();
    updateColors();
}

void CameraControl::setMonopoly()
{
    if (hasLabel() && m_camera && m_camera->host())
        m_camera->host()->addLabel(this);
    // The launcher gets the cameras that are awake at this moment.
    if (Engine::VrelView *v = view())
        CameraWallLauncher::instance()->monopolyReached(v, locControls());
}

void CameraControl::OnClick(int)
{
    // Clicks are ignored while this control has a bar open.
    if (m_bar || !m_camera)
        return;
    Engine::VrelView *v = view();
    Engine::ExpandBar *bar = v ? v->createExpandBar(QStringLiteral("CameraViewerBar")) : nullptr;
    if (!bar)
        return;
    m_bar = bar;
    QMetaObject::invokeMethod(bar, "clearCams");
    const QList<CameraControl *> cams = locControls();
    // The bar lists the cameras in locControls order. Example: with A, B and C awake, a click on B
    // sets current to 1; a camera not in the list gives -1.
    for (CameraControl *c : cams) {
        QMetaObject::invokeMethod(bar, "addCam", Q_ARG(QVariant, c->name()), Q_ARG(QVariant, c->url()),
                                  Q_ARG(QVariant, c->codec()));
    }
    bar->setProperty("current", int(cams.indexOf(this)));
    connect(bar, SIGNAL(closed()), this, SLOT(barClosed()));

    Engine::ISceneHost *host = Engine::ISceneHost::get();
    QSharedPointer<Engine::VrelProject> project;
    if (host)
        project = host->project();
    // Without a view arrangement or a project, the bar opens at once and there is nothing to fly
    // back to.
    if (!m_hasView || !project) {
        m_flyBack = false;
        showBar();
        return;
    }
    // Saved so that barClosed can return the scene to it.
    m_savedArr = project->currentArrangement();
    m_flyBack = true;
    fly(targetFrom(m_savedArr), true);
}

Engine::Arrangement CameraControl::targetFrom(const Engine::Arrangement &from) const
{
    // The camera's own arrangement wins, and models it lacks are copied from the current one.
    // Example: if the camera view has model 2 and the current arrangement has models 1 and 2, the
    // result has the camera's 2 and the current 1.
    Engine::Arrangement to = m_camArr;
    for (auto it = from.models.constBegin(); it != from.models.constEnd(); ++it) {
        if (!to.models.contains(it.key()))
            to.models.insert(it.key(), it.value());
    }
    return to;
}

void CameraControl::fly(const Engine::Arrangement &to, bool thenShowBar)
{
    // Only one flight runs at a time; a new one first finishes the old one.
    stopFlight();
    auto *ani = new Engine::Ani::VGLArrAni(this);
    ani->setArrangements(Engine::Arrangement(), to);
    if (thenShowBar)
        connect(ani, &QAbstractAnimation::finished, this, &CameraControl::showBar);
    m_flight = ani;
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void CameraControl::stopFlight()
{
    if (m_flight) {
        // Ends where it was going (the interface it hid comes back), then deletes itself.
        disconnect(m_flight, nullptr, this, nullptr);
        // Disconnected before it is finished, so jumping to the end does not trigger showBar.
        if (m_flight->state() == QAbstractAnimation::Running)
            m_flight->setCurrentTime(m_flight->duration());
    }
    m_flight.clear();
}

void CameraControl::showBar()
{
    if (m_bar)
        m_bar->open();
}

void CameraControl::barClosed()
{
    if (!m_bar)
        return;
    Engine::ExpandBar *bar = m_bar;
    // Cleared before the cleanup, so that OnClick can open a new bar afterwards.
    m_bar.clear();
    QMetaObject::invokeMethod(bar, "clearCams");
    disconnect(bar, nullptr, this, nullptr);
    // Flies back only after a flight out, and only while a project still exists.
    if (m_flyBack) {
        m_flyBack = false;
        Engine::ISceneHost *host = Engine::ISceneHost::get();
        if (host && host->project())
            fly(m_savedArr, false);
    }
}

void CameraControl::beginLocChange()
{
    IEngineeringControl3D::beginLocChange();
    // Cleared first, so a bar that closes during the change does not fly back into the old
    // location.
    m_flyBack = false;
    CameraWallLauncher::instance()->forceClose();
    if (!m_bar)
        return;
    if (m_flight) {
        // Still flying out: the bar never opened, so it will not report closing.
        stopFlight();
        Engine::ExpandBar *bar = m_bar;
        m_bar.clear();
        disconnect(bar, nullptr, this, nullptr);
        if (Engine::VrelView *v = view())
            v->releaseBar(bar);
        else
            bar->deleteLater();
        return;
    }
    // An open bar closes normally; its closed() signal reaches barClosed, which now skips the
    // flight back.
    m_bar->close();
}

} // namespace Vrel::Glent::Logic::Controls::Intercom
