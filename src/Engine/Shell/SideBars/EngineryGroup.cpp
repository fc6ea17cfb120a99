/*
 * Backs one side bar with its group number, state, side and swipe limit, and links it to the
 * scene. On each call it collects the controls of this group from the models that the current
 * arrangement shows on the current location. Animation progress is relayed to those controls and
 * to the widgets area for the same group, and the exclusive state hands the controls the monopoly.
 */
#include "Engine/Shell/SideBars/EngineryGroup.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Gadjets/WidgetsArea.h"

#include <QQuickWindow>

namespace Vrel::Glent::Engine {

using Logic::Controls::IEngineeringControl3D;

EngineryGroup::EngineryGroup(QQuickItem *parent) : EngGroupStates(parent) {}

void EngineryGroup::setNState(int state)
{
    // There is no equality check: setting the same state again still notifies and, for the
    // exclusive state, calls setMonopoly on the controls again.
    m_nState = state;
    emit nStateChanged();
    if (state == EXCLUSIVE)
        setMonopoly();
}

void EngineryGroup::setNGroup(int group)
{
    if (group == m_nGroup)
        return;
    m_nGroup = group;
    emit nGroupChanged();
}

void EngineryGroup::setMaxState(int state)
{
    if (state == m_maxState)
        return;
    m_maxState = state;
    emit maxStateChanged();
}

void EngineryGroup::setSide(const QString &side)
{
    if (side == m_side)
        return;
    m_side = side;
    emit sideChanged();
}

QList<IEngineeringControl3D *> EngineryGroup::groupControls() const
{
    QList<IEngineeringControl3D *> result;
    // Without a host, a project or a current location the list is empty.
    ISceneHost *host = ISceneHost::get();
    const QSharedPointer<VrelProject> project = host ? host->project() : QSharedPointer<VrelProject>();
    if (!project)
        return result;
    const QSharedPointer<ILocation> location = project->currentLocation();
    if (!location)
        return result;
    const Arrangement arrangement = project->currentArrangement();
    for (auto it = location->models().cbegin(); it != location->models().cend(); ++it) {
        const auto info = arrangement.models.constFind(it.key());
        // A model counts only when the arrangement lists it with alpha above zero and its pointer
        // is set, so the controls of faded-out models are left out.
        if (info == arrangement.models.cend() || info->alpha <= 0.0f || !it.value())
            continue;
        for (const IModel::ControlPtr &control : it.value()->Controls()) {
            auto *engineering = qobject_cast<IEngineeringControl3D *>(control.data());
            if (engineering && engineering->group() == m_nGroup)
                result.append(engineering);
        }
    }
    return result;
}

QQmlListProperty<IEngineeringControl3D> EngineryGroup::controls()
{
    // Refreshed on each read, and the QML list refers to this member, so it holds the controls as
    // they were at that read.
    m_controls = groupControls();
    return QQmlListProperty<IEngineeringControl3D>(this, &m_controls);
}

void EngineryGroup::setMonopoly()
{
    for (IEngineeringControl3D *control : groupControls())
        control->setMonopoly();
}

QQuickItem *EngineryGroup::widgetsArea()
{
    // The main screen is fixed once shown: looked up once in the window.
    QQuickWindow *w = window();
    // The flag is set only once a window exists, so an earlier call retries later. After one
    // search, a missing area stays null.
    if (!m_widgetsArea && !m_widgetsAreaLooked && w) {
        m_widgetsAreaLooked = true;
        const QString name = QStringLiteral("widgetsArea");
        m_widgetsArea = w->findChild<QQuickItem *>(name);
        if (!m_widgetsArea)
            m_widgetsArea = w->contentItem()->findChild<QQuickItem *>(name);
    }
    return m_widgetsArea;
}

void EngineryGroup::progressState(int from, int to, float progress)
{
    for (IEngineeringControl3D *control : groupControls())
        control->progressState(from, to, progress);
    // The dashboard tiles of the group fade with their bar.
    if (auto *area = qobject_cast<Logic::Gadjets::WidgetsArea *>(widgetsArea()))
        area->progressState(m_nGroup, from, to, progress);
}

} // namespace Vrel::Glent::Engine
