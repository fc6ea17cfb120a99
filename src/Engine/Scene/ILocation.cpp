/*
 * Implements a location. It holds models by identifier, a cycle of arrangements with a current
 * index, and status and system controls. The controls reach QML as QVariantLists of raw QObject
 * pointers, while a shared-pointer list keeps them alive. Side bars are stored without duplicates.
 * attach and detach pass the show and hide calls to bars, models and controls in that order, then
 * update the host's navigation and button state. beginLocChange and endLocChange reach only models
 * and controls. The arrangement getters throw std::runtime_error when there are no arrangements.
 */
#include "Engine/Scene/ILocation.h"

#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneBar.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/StatusControl.h"

#include <QDebug>
#include <stdexcept>

namespace Vrel::Glent::Engine {

namespace {

// Only the first eight status controls are listed for QML. The rest are still kept alive.
constexpr int MAX_STATUS_CONTROLS = 8;

template <typename F> void forEachStatusControl(const QVariantList &list, F f)
{
    // Entries that are null or not a StatusControl are skipped.
    for (const QVariant &v : list) {
        if (auto *c = qobject_cast<StatusControl *>(v.value<QObject *>()))
            f(c);
    }
}

} // namespace

ILocation::ILocation(const QString &name, int id, QObject *parent) : QObject(parent), m_name(name), m_id(id)
{
}

ILocation::~ILocation()
{
    // Models are shared: their shared pointers decide when they go, not the parent link.
    for (const QSharedPointer<IModel> &m : qAsConst(m_models)) {
        // Only models that this location parented are released. Otherwise QObject's destructor
        // would delete models that shared pointers still own.
        if (m->parent() == this)
            m->setParent(nullptr);
    }
}

Arrangement ILocation::getFirstArrangement() const
{
    if (m_arrangements.isEmpty())
        throw std::runtime_error("Location::getFirstArrangement: empty");
    return m_arrangements.first();
}

Arrangement ILocation::getCurrentArrangement() const
{
    if (m_arrangements.isEmpty())
        throw std::runtime_error("Location::getCurrentArrangement: empty");
    // The index is clamped, so an index past the end reads as the last arrangement: index 5 with 3
    // arrangements reads index 2.
    return m_arrangements.at(qBound(0, m_arrIndex, m_arrangements.size() - 1));
}

Arrangement ILocation::getNextArrangement() const
{
    if (m_arrangements.isEmpty())
        throw std::runtime_error("Location::getNextArrangement: empty");
    // Wraps to the first arrangement after the last: with 3 arrangements, index 2 gives 0.
    const int next = m_arrIndex + 1 < m_arrangements.size() ? m_arrIndex + 1 : 0;
    return m_arrangements.at(next);
}

void ILocation::nextArrangement()
{
    // With no arrangements, the index stays at 0.
    m_arrIndex = m_arrIndex + 1 < m_arrangements.size() ? m_arrIndex + 1 : 0;
}

void ILocation::addModel(int id, QSharedPointer<IModel> model)
{
    if (!model)
        return;
    // The location becomes the model's QObject parent, which the destructor undoes. A repeated id
    // replaces the earlier model.
    model->setParent(this);
    m_models.insert(id, model);
}

void ILocation::addStatusControl(QSharedPointer<StatusControl> control)
{
    if (!control)
        return;
    // Each control is held here, even one past the limit, so the raw pointers in the QML lists
    // stay valid.
    m_ownedStatusControls.append(control);
    if (m_statusControls.size() < MAX_STATUS_CONTROLS)
        m_statusControls.append(QVariant::fromValue<QObject *>(control.data()));
    else
        qWarning() << "StatusControls size > 8";
}

void ILocation::addSystemControl(QSharedPointer<StatusControl> control)
{
    if (!control)
        return;
    m_ownedStatusControls.append(control);
    m_systemControls.append(QVariant::fromValue<QObject *>(control.data()));
}

QSharedPointer<ISceneBar> ILocation::addBar(QSharedPointer<ISceneBar> bar)
{
    if (!bar)
        return bar;
    // Adding the same bar again returns the one already held. A null bar is returned without being
    // stored.
    for (const QSharedPointer<ISceneBar> &b : qAsConst(m_bars)) {
        if (b == bar)
            return b;
    }
    m_bars.append(bar);
    return bar;
}

QSharedPointer<ISceneControl> ILocation::findControl(unsigned id) const
{
    // Models are searched in ascending id and their controls in list order, and the first match
    // wins. A control's default id of -1 converts to the largest unsigned value.
    for (const QSharedPointer<IModel> &m : m_models) {
        for (const IModel::ControlPtr &c : m->Controls()) {
            if (unsigned(c->GetID()) == id)
                return c;
        }
    }
    return {};
}

void ILocation::ownerNavInfo(int modelId, const Transition &t)
{
    // Records the model whose navigation link leads to this location, and that link's target.
    m_ownerModel = modelId;
    m_ownerTarget = t.target();
}

void ILocation::attach()
{
    for (const QSharedPointer<ISceneBar> &b : qAsConst(m_bars))
        b->attach();
    for (const QSharedPointer<IModel> &m : qAsConst(m_models))
        m->attach();
    forEachStatusControl(m_statusControls, [](StatusControl *c) { c->attach(); });
    forEachStatusControl(m_systemControls, [](StatusControl *c) { c->attach(); });
    // Host state is set after every component has attached. The aspect switch is offered only when
    // there is more than one arrangement.
    if (ISceneHost *host = ISceneHost::get()) {
        host->setHasAspect(m_arrangements.size() > 1);
        host->setNavNodes(m_subLocations);
        host->setStatusButtons(m_statusControls);
        host->setSystemButtons(m_systemControls);
    }
}

void ILocation::detach()
{
    for (const QSharedPointer<ISceneBar> &b : qAsConst(m_bars))
        b->detach();
    for (const QSharedPointer<IModel> &m : qAsConst(m_models))
        m->detach();
    forEachStatusControl(m_statusControls, [](StatusControl *c) { c->detach(); });
    forEachStatusControl(m_systemControls, [](StatusControl *c) { c->detach(); });
    // Only the host's navigation surfaces are cleared here.
    if (ISceneHost *host = ISceneHost::get())
        host->clearNavSurfaces();
}

void ILocation::beginLocChange()
{
    // Bars take no part in location changes; only models and controls are told.
    for (const QSharedPointer<IModel> &m : qAsConst(m_models))
        m->beginLocChange();
    forEachStatusControl(m_statusControls, [](StatusControl *c) { c->beginLocChange(); });
    forEachStatusControl(m_systemControls, [](StatusControl *c) { c->beginLocChange(); });
}

void ILocation::endLocChange()
{
    for (const QSharedPointer<IModel> &m : qAsConst(m_models))
        m->endLocChange();
    forEachStatusControl(m_statusControls, [](StatusControl *c) { c->endLocChange(); });
    forEachStatusControl(m_systemControls, [](StatusControl *c) { c->endLocChange(); });
}

} // namespace Vrel::Glent::Engine
