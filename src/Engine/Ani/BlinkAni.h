/*
 * Declares a Qt animation whose progress is exposed as a notifying property. Its duration in
 * milliseconds is settable and defaults to 1000; the clock handling lives in BlinkAni.cpp.
 */
#pragma once

#include <QAbstractAnimation>

namespace Vrel::Glent::Engine::Ani {

// A progress ticker from 0 to 1 over its duration, for blinking pictures.
class BlinkAni : public QAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)

public:
    explicit BlinkAni(QObject *parent = nullptr) : QAbstractAnimation(parent) {}

    // QAbstractAnimation reads this to know when the run ends, so changing it affects the next
    // run.
    int duration() const override { return m_duration; }
    void setDuration(int ms) { m_duration = ms; }
    float progress() const { return m_progress; }

signals:
    void progressChanged();

protected:
    void updateCurrentTime(int ms) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    int m_duration = 1000;
    float m_progress = 0.0f;
};

} // namespace Vrel::Glent::Engine::Ani
