#pragma once

#include "Engine/Scene/Aspect.h"

#include <QAbstractAnimation>

namespace Vrel::Glent::Engine::Ani {

// A short camera move (200 ms), e.g. back to the arrangement's aspect after a pan.
class VGLAspectAni : public QAbstractAnimation
{
    Q_OBJECT

public:
    explicit VGLAspectAni(QObject *parent = nullptr);

    int duration() const override { return 200; }
    void setAspects(const Aspect &from, const Aspect &to);
    // The object whose slot setAspect(Aspect) receives the camera (the project).
    void setTarget(QObject *target) { m_target = target; }
    void start(QAbstractAnimation::DeletionPolicy policy = KeepWhenStopped);

signals:
    void lerpAspect(Aspect aspect);

public slots:
    void OnStop();

protected:
    void updateCurrentTime(int ms) override;

private:
    Aspect m_from;
    Aspect m_to;
    QObject *m_target = nullptr;
};

} // namespace Vrel::Glent::Engine::Ani
