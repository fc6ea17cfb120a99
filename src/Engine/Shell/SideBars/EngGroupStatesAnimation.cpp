/*
 * Runs one second over the targets registered before start, turning elapsed time into a fraction t
 * of the duration. Width follows the InOutCubic curve, while control progress and content opacity
 * follow the linear fraction. The state switch happens once, on the first tick past the middle.
 */
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"

#include "Engine/Shell/SideBars/EngineryGroup.h"

namespace Vrel::Glent::Engine {

EngGroupStatesAnimation::EngGroupStatesAnimation(QObject *parent) : QAbstractAnimation(parent) {}

void EngGroupStatesAnimation::addTarget(EngineryGroup *group, int state)
{
    // A null group is skipped, and a group added twice keeps its last state. The guard lets later
    // ticks skip a group destroyed during the run.
    if (!group)
        return;
    m_targets.insert(group, state);
    m_guards.insert(group, group);
}

void EngGroupStatesAnimation::updateState(QAbstractAnimation::State newState,
                                          QAbstractAnimation::State oldState)
{
    // Every run starts with its first half, also a run that replaced a running one.
    if (newState == Running && oldState == Stopped)
        m_secondHalf = false;
}

void EngGroupStatesAnimation::updateCurrentTime(int currentTime)
{
    // Example: at 250 ms t is 0.25, p is 0.5 and the eased value is also 0.5, so a bar going from
    // 300 to 100 is drawn 200 wide with its content at half opacity.
    const double t = double(currentTime) / DurationMs;
    if (t <= 0.5 && !m_secondHalf) {
        const double p = 2 * t;
        const double e = m_curve.valueForProgress(p);
        for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
            EngineryGroup *group = m_guards.value(it.key());
            if (!group)
                continue;
            // nState stays unchanged until the middle, so every first-half tick eases from the
            // same start width.
            const int from = group->stateWidth(group->nState());
            const int to = group->stateWidth(it.value());
            group->setWidth((1 - e) * from + e * to);
            group->progressState(group->nState(), it.value(), float(p));
            group->setChildrenOpacity(1 - p);
        }
        return;
    }
    if (!m_secondHalf) {
        m_secondHalf = true;
        for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
            EngineryGroup *group = m_guards.value(it.key());
            if (!group)
                continue;
            // A tick may skip the middle: the bar reaches its target width here in any case.
            group->setWidth(group->stateWidth(it.value()));
            group->setNState(it.value());
        }
    }
    // At 750 ms q is 0.5, so the content is half visible again and the controls get progress
    // towards their now current state.
    const double q = qBound(0.0, 2 * (t - 0.5), 1.0);
    for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
        EngineryGroup *group = m_guards.value(it.key());
        if (!group)
            continue;
        group->setChildrenOpacity(q);
        group->progressState(group->nState(), group->nState(), float(q));
    }
}

} // namespace Vrel::Glent::Engine
