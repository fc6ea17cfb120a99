/*
 * Links the scene to the view as the registered scene host. Most calls forward to the view, its
 * scene item, the side bar group manager, the global object or the logo, and do nothing when the
 * view is gone. It also follows the UI settings object so that its "glw" value becomes the default
 * contour width of surfaces. It checks for a new settings object each time the view creates an
 * object.
 */
#include "Engine/Shell/RootViewSceneHost.h"

#include "Engine/Geometry/Surface.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ISceneWidget.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/VrelLogo.h"
#include "Engine/Shell/VrelView.h"

#include <QMetaProperty>

namespace Vrel::Glent::Engine {

RootViewSceneHost::RootViewSceneHost(VrelView *view) : QObject(view), m_view(view)
{
    ISceneHost::set(this);
    // The UI settings exist once the view has made them; follow "glw" from then on.
    if (view)
        connect(view, &QQmlApplicationEngine::objectCreated, this, &RootViewSceneHost::followUiSettings);
    // Also called once here, for UI settings made before this host existed.
    followUiSettings();
}

void RootViewSceneHost::followUiSettings()
{
    QObject *ui = m_view ? m_view->uiSettings() : nullptr;
    // m_followed keeps the same settings object from being connected twice when objectCreated
    // fires again.
    if (ui && ui != m_followed) {
        m_followed = ui;
        const QMetaObject *mo = ui->metaObject();
        const int index = mo->indexOfProperty("glw");
        if (index >= 0 && mo->property(index).hasNotifySignal()) {
            // The notify signal is known only at run time, so the connection uses QMetaMethod,
            // with the slot found by its signature.
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("updateContourWidth()"));
            connect(ui, mo->property(index).notifySignal(), this, slot);
        }
    }
    updateContourWidth();
}

RootViewSceneHost::~RootViewSceneHost()
{
    if (ISceneHost::get() == this)
        ISceneHost::set(nullptr);
}

void RootViewSceneHost::updateContourWidth()
{
    QObject *ui = m_view ? m_view->uiSettings() : nullptr;
    bool ok = false;
    const float glw = ui ? ui->property("glw").toFloat(&ok) : 0.0f;
    // A missing, non-numeric, zero or negative glw leaves the current default width unchanged.
    if (ok && glw > 0.0f)
        Surface::setDefaultContourWidth(glw);
}

void RootViewSceneHost::hide(bool hidden)
{
    if (m_view)
        emit m_view->hide(hidden);
}

void RootViewSceneHost::collapse(float t)
{
    // The side bars narrow with the camera move; the navigation of the project on screen fades.
    if (m_view && m_view->groupManager())
        m_view->groupManager()->collapse(t);
    // At t = 0.25 the navigation opacity is 0.75; t = 1 fades it out.
    if (m_project)
        m_project->setNavOpacity(1.0f - t);
}

void RootViewSceneHost::clearGadjets()
{
    // With a view, the view clears them; the project's widgets are detached directly only when
    // there is no view.
    if (m_view) {
        m_view->clearGadjets();
        return;
    }
    if (!m_project)
        return;
    for (const QSharedPointer<ISceneWidget> &w : m_project->currentWidgets()) {
        if (w)
            w->detach();
    }
}

void RootViewSceneHost::showWidgets(QVector<QSharedPointer<ISceneWidget>> &widgets)
{
    if (m_view)
        m_view->showWidgets(widgets);
}

void RootViewSceneHost::clearLabels()
{
    if (m_view)
        m_view->clearLabels();
}

void RootViewSceneHost::setHasAspect(bool has)
{
    if (m_view)
        m_view->setHasAspect(has);
}

void RootViewSceneHost::setNavNodes(const QList<QVariant> &nodes)
{
    if (m_view)
        m_view->setNavNodes(nodes);
}

void RootViewSceneHost::setStatusButtons(const QList<QVariant> &buttons)
{
    if (m_view)
        m_view->setStatusButtons(buttons);
}

void RootViewSceneHost::setSystemButtons(const QList<QVariant> &buttons)
{
    if (m_view)
        m_view->setSystemButtons(buttons);
}

void RootViewSceneHost::showLines(bool show)
{
    if (m_view && m_view->mnemo())
        m_view->mnemo()->showLines(show);
}

void RootViewSceneHost::updateNavSurfaces(int modelId, const QVector<Transition> &transitions)
{
    if (m_view && m_view->mnemo()) {
        // A local copy is passed, so the caller's vector stays untouched by the call.
        QVector<Transition> list = transitions;
        m_view->mnemo()->UpdateNavSurfaces(modelId, list);
    }
}

void RootViewSceneHost::clearNavSurfaces()
{
    if (m_view && m_view->mnemo())
        m_view->mnemo()->clearNavSurfaces();
}

void RootViewSceneHost::globalsBeginLocChange()
{
    // The signal is emitted on the global object so that QML listening there sees it.
    if (m_view && m_view->global())
        emit m_view->global()->beginLocChange();
}

void RootViewSceneHost::logoBeginLocChange()
{
    if (m_view && m_view->logo())
        m_view->logo()->beginLocChange();
}

} // namespace Vrel::Glent::Engine
