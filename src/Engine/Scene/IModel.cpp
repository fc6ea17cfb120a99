/*
 * Implements a model within a location. It links interactive controls to the matching control
 * records of its shared geometry, and orders them so that alarm-group controls come last. It also
 * records navigation transitions. attach enables the linked navigation surfaces, rebuilds the
 * geometry's active-control list in control order and wakes each control. detach disables every
 * navigation surface, hides every control record and puts the controls to sleep.
 */
#include "Engine/Scene/IModel.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/ISceneHost.h"

namespace Vrel::Glent::Engine {

namespace {
// The group value of alarm controls; addControl appends these so they come last.
constexpr int ALARM_GROUP = 1;
}

IModel::IModel(int id, QSharedPointer<ModelGeometry> geometry) : m_geometry(std::move(geometry)), m_id(id) {}

IModel::~IModel()
{
    // The controls are shared: the shared pointers decide when they go, never the parent link
    // (a control still held elsewhere would otherwise be deleted under its other owners).
    for (const ControlPtr &c : qAsConst(m_controls)) {
        if (c->parent() == this)
            c->setParent(nullptr);
    }
}

void IModel::AddNavigationSurface(QSharedPointer<ILocation> target, bool lateral)
{
    if (!target)
        return;
    // The target is told which model leads to it.
    const Transition t(target->GetId(), lateral);
    m_transitions.append(t);
    target->ownerNavInfo(m_id, t);
}

void IModel::addControl(ControlPtr ctrl, bool flag)
{
    if (!ctrl)
        return;
    ctrl->setParent(this);
    ctrl->setModelId(unsigned(m_id));
    if (m_geometry) {
        // The record is found by the control's device id. Without a match, or without geometry,
        // the control's record is left as it was.
        auto it = m_geometry->controls.find(unsigned(ctrl->GetID()));
        if (it != m_geometry->controls.end())
            ctrl->setControl(&it.value());
    }
    // Runs after the record is linked, so an override can use it.
    ctrl->initSurfaces(flag);
    // Alarm controls are appended and all others prepended. Adding A (group 1), B (group 0) and C
    // (group 1) yields B, A, C.
    if (ctrl->group() == ALARM_GROUP)
        m_controls.append(ctrl);
    else
        m_controls.prepend(ctrl);
    // A second control with the same id replaces the first in this lookup, but both stay in
    // m_controls.
    m_controlsById[ctrl->GetID()] = ctrl;
}

void IModel::attach()
{
    if (ISceneHost *host = ISceneHost::get())
        host->updateNavSurfaces(m_id, m_transitions);
    if (m_geometry) {
        // The geometry's surfaces are indexed by target location id; each linked target's surface
        // is enabled.
        for (const Transition &t : qAsConst(m_transitions))
            m_geometry->navSurfaces[unsigned(t.target())].enabled = true;
        // The list is cleared and then refilled in m_controls order, so it follows the alarm-last
        // order.
        m_geometry->activeControls.clear();
    }
    for (const ControlPtr &c : qAsConst(m_controls)) {
        if (m_geometry)
            m_geometry->activeControls.append(unsigned(c->GetID()));
        c->Awake();
    }
}

void IModel::detach()
{
    if (m_geometry) {
        // Disables every navigation surface, not only the ones this model enabled.
        for (Surface &s : m_geometry->navSurfaces)
            s.enabled = false;
        for (Control &c : m_geometry->controls)
            c.visible = false;
    }
    for (const ControlPtr &c : qAsConst(m_controls))
        c->Sleep();
}

void IModel::beginLocChange()
{
    for (const ControlPtr &c : qAsConst(m_controls))
        c->beginLocChange();
}

void IModel::endLocChange()
{
    for (const ControlPtr &c : qAsConst(m_controls))
        c->endLocChange();
}

} // namespace Vrel::Glent::Engine
