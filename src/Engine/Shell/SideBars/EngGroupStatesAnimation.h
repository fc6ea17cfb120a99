#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QMap>
#include <QPointer>

namespace Vrel::Glent::Engine {

class EngineryGroup;

// Moves side bars to new states together in one second: in the first half each bar's width eases
// to its target while its content fades out, at the middle every bar takes its new state, in the
// second half the content fades back in.
class EngGroupStatesAnimation : public QAbstractAnimation
{
    Q_OBJECT

public:
    static constexpr int DurationMs = 1000;

    explicit EngGroupStatesAnimation(QObject *parent = nullptr);

    int duration() const override { return DurationMs; }
    void clearTargets()
    {
        m_targets.clear();
        m_guards.clear();
    }
    void addTarget(EngineryGroup *group, int state);
    const QMap<EngineryGroup *, int> &targets() const { return m_targets; }

protected:
    void updateCurrentTime(int currentTime) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    QMap<EngineryGroup *, int> m_targets;
    QMap<EngineryGroup *, QPointer<EngineryGroup>> m_guards;
    bool m_secondHalf = false;
    QEasingCurve m_curve{QEasingCurve::InOutCubic};
};

} // namespace Vrel::Glent::Engine
