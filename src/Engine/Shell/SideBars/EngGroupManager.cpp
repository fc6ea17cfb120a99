#include "Engine/Shell/SideBars/EngGroupManager.h"

#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroupMA.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Engine {

EngGroupManager::EngGroupManager(QQuickItem *parent) : QQuickItem(parent)
{
    m_animation = new EngGroupStatesAnimation(this);
    connect(this, &EngGroupManager::showDemoText, this, &EngGroupManager::forwardDemoText);
}

EngGroupManager::~EngGroupManager()
{
    m_animation->stop();
}

EngineryGroup *EngGroupManager::monopoly() const
{
    return m_monopoly.data();
}

QList<EngineryGroupMA *> EngGroupManager::groups() const
{
    QList<EngineryGroupMA *> result;
    for (const QPointer<EngineryGroupMA> &g : m_groups) {
        if (g)
            result.append(g);
    }
    return result;
}

void EngGroupManager::componentComplete()
{
    QQuickItem::componentComplete();
    registerColumn("leftSideBars", m_left);
    registerColumn("rightSideBars", m_right);
    EngGroupStates::setFullSize(QSize(int(width()), int(height())));
}

void EngGroupManager::registerColumn(const char *name, QList<QPointer<EngineryGroupMA>> &column)
{
    auto *holder = findChild<QQuickItem *>(QString::fromLatin1(name));
    if (!holder)
        return;
    for (QQuickItem *child : holder->childItems()) {
        auto *group = qobject_cast<EngineryGroupMA *>(child);
        if (!group)
            continue;
        m_groups.insert(group->nGroup(), group);
        column.append(group);
        connect(group, &EngineryGroup::askNewState, this, &EngGroupManager::changeState);
    }
}

void EngGroupManager::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    EngGroupStates::setFullSize(QSize(int(newGeometry.width()), int(newGeometry.height())));
}

void EngGroupManager::setDemoText(QQuickItem *item)
{
    if (item == m_demoText)
        return;
    m_demoText = item;
    emit demoTextChanged();
}

void EngGroupManager::forwardDemoText(int nGroup, int nState)
{
    // Demo messages only while the objects run on their own (demo mode), asked at the moment of the
    // message, so a switch of the project source takes effect at once.
    if (!m_demoText || !System::GetCoreOptions()->loopback())
        return;
    if (m_demoText->metaObject()->indexOfMethod("update(int,int)") < 0)
        return;
    QMetaObject::invokeMethod(m_demoText, "update", Q_ARG(int, nGroup), Q_ARG(int, nState));
}

QObject *EngGroupManager::sideBarByName(const QString &name) const
{
    for (const QPointer<EngineryGroupMA> &g : m_groups) {
        if (g && g->objectName() == name)
            return g;
    }
    return nullptr;
}

void EngGroupManager::collapse(float t)
{
    for (EngineryGroupMA *g : groups()) {
        const int state = g->nState();
        g->setWidth((1.0 - t) * g->stateWidth(state) + t * g->stateWidth(EngGroupStates::COLLAPSED));
        g->progressState(state, EngGroupStates::COLLAPSED, t);
    }
}

void EngGroupManager::locationChanged(uint locId)
{
    Q_UNUSED(locId)
    // The controls of the new location learn which group is exclusive.
    if (m_monopoly)
        m_monopoly->setMonopoly();
}

void EngGroupManager::animate(const QMap<EngineryGroup *, int> &targets)
{
    // A run under way is replaced and the new one starts from its beginning.
    m_animation->stop();
    m_animation->clearTargets();
    for (auto it = targets.cbegin(); it != targets.cend(); ++it)
        m_animation->addTarget(it.key(), it.value());
    m_animation->start();
}

void EngGroupManager::announce()
{
    emit monopolyChanged(m_monopoly.data());
    emit stateChanged();
}

void EngGroupManager::changeState(EngineryGroup *requester, int a)
{
    auto *group = qobject_cast<EngineryGroupMA *>(requester);
    if (!group || m_animation->state() == QAbstractAnimation::Running)
        return;

    if (a == EngGroupStates::COLLAPSED)
        emit showDemoText(group->nGroup(), 0);
    else if (a == EngGroupStates::EXPANDED && group->nState() != EngGroupStates::EXCLUSIVE)
        emit showDemoText(group->nGroup(), 1);
    else if (a == EngGroupStates::EXCLUSIVE)
        emit showDemoText(group->nGroup(), 2);

    QMap<EngineryGroup *, int> targets;
    if (!m_monopoly || (m_monopoly == group && a > EngGroupStates::EXPANDED)) {
        if (a == EngGroupStates::EXCLUSIVE && group->nState() <= EngGroupStates::EXPANDED) {
            m_monopoly = group;
            for (EngineryGroupMA *g : groups())
                targets.insert(g, g == group ? EngGroupStates::EXCLUSIVE : EngGroupStates::COLLAPSED);
            animate(targets);
            announce();
            return;
        }
        if (a == EngGroupStates::FULLSCREEN) {
            // Full screen only for the exclusive group.
            if (!m_monopoly)
                return;
            for (EngineryGroupMA *g : groups())
                targets.insert(g, g == m_monopoly ? EngGroupStates::FULLSCREEN : EngGroupStates::HIDDEN);
            animate(targets);
            announce();
            return;
        }
        if (m_monopoly && m_monopoly->nState() == EngGroupStates::FULLSCREEN) {
            for (EngineryGroupMA *g : groups())
                targets.insert(g, g == m_monopoly ? EngGroupStates::SUPER : EngGroupStates::COLLAPSED);
        } else {
            targets.insert(group, a);
        }
        animate(targets);
        announce();
        return;
    }

    // Another group asks, or the exclusive one narrows: the monopoly breaks and every bar goes back
    // to expanded, except those the user collapsed by hand.
    for (EngineryGroupMA *g : groups()) {
        if (g == m_monopoly)
            targets.insert(g, EngGroupStates::EXPANDED);
        else
            targets.insert(g, g->manualCollapsed() ? EngGroupStates::COLLAPSED : EngGroupStates::EXPANDED);
    }
    m_monopoly = nullptr;
    animate(targets);
    announce();
}

void EngGroupManager::clearStates()
{
    QMap<EngineryGroup *, int> targets;
    for (EngineryGroupMA *g : groups()) {
        g->forgetManualCollapse();
        g->setNState(EngGroupStates::COLLAPSED);
        targets.insert(g, EngGroupStates::EXPANDED);
    }
    animate(targets);
    // Nothing stays exclusive across a reset: the next request is taken as it is, and no control of
    // the next location is told of a monopoly.
    m_monopoly = nullptr;
    emit monopolyChanged(nullptr);
}

} // namespace Vrel::Glent::Engine
