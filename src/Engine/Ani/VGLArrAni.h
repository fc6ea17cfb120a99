#pragma once

#include "Engine/Scene/Arrangement.h"

#include <QAbstractAnimation>
#include <QSharedPointer>

namespace Vrel::Glent::Engine {
class VrelProject;
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Engine::Ani {

// An arrangement change (1 s): in the first half the camera and the models move from what is on
// screen to the target while the interface collapses; at the midpoint the target is set exactly
// (changePhase); in the second half the interface comes back.
class VGLArrAni : public QAbstractAnimation
{
    Q_OBJECT

public:
    explicit VGLArrAni(QObject *parent = nullptr);
    ~VGLArrAni() override;

    int duration() const override { return 1000; }
    // Starts from the project's current arrangement (the first argument is not used) toward `to`.
    void setArrangements(const Arrangement &from, const Arrangement &to);
    void start(QAbstractAnimation::DeletionPolicy policy = KeepWhenStopped);

    int phase() const { return m_phase; }
    const Arrangement &working() const { return m_working; }

protected:
    void updateCurrentTime(int ms) override;
    void phase1(float s);
    void phase2(float s);
    void lerpArr(float s);
    virtual void changePhase();

    int m_phase = 1;
    QSharedPointer<VrelProject> m_project;
    Arrangement m_from;
    Arrangement m_to;
    Arrangement m_working;
};

} // namespace Vrel::Glent::Engine::Ani
