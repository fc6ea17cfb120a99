#pragma once

#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/IEngineeringControl3D.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include "Logic/Engineries/Mechanics/MechObject.h"

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic::Controls::Mechanics {

// The scene control of a motorised covering: a frame ("F", part 0), a roll ("R", part 3) whose
// opacity shows how far the covering is closed and which breathes while the motor runs, and an
// invisible click area ("C", part 2).
//
// A tap stops the motor. A long press opens a direction pad under the finger; the finger picks a
// direction (the motor starts at once) and lifting it closes the pad. Lifted within FlickMs of the
// last direction change, the motor keeps running (a flick); held longer on a direction, the motor is
// stopped (a hold). The clock is monotonic; repeats of the same direction do not restart it.
class MechControl : public IEngineeringControl3D, public BlinkControl
{
    Q_OBJECT

public:
    static constexpr qint64 FlickMs = 1000;
    // Pad directions: 0 stop, 1 open, 2 close; blinds add 3 rotate towards minus, 4 towards plus.
    enum Mode { Stop = 0, Open = 1, Close = 2, RotateMinus = 3, RotatePlus = 4 };

    // Milliseconds of a monotonic clock; tests put their own clock in place (null restores).
    using Clock = qint64 (*)();
    static void setClock(Clock clock);
    static qint64 now();

    explicit MechControl(Engineries::Mechanics::MechObject *object, QObject *parent = nullptr);
    ~MechControl() override;

    Engineries::Mechanics::MechObject *mechObject() const { return m_mech; }
    // The open pad, null when none.
    QQuickItem *bar() const { return m_bar; }
    // Restarts the short-press clock.
    void resetShortPressTimer();
    qint64 sinceLastMode() const { return now() - m_lastModeAt; }
    bool lastRunning() const { return m_lastRunning; }

    void blink() override { updateColors(); }

public slots:
    void initSurfaces(bool active) override;
    void Awake() override;
    // Stops blinking and closes an open pad.
    void Sleep() override;
    void progressState(int startState, int targetState, float progress) override;
    void OnClick(int part) override;
    void OnLongClick(int part, const QPoint &pos) override;
    void OnMoved(const QPoint &pos) override;
    void OnReleased() override;
    void updateColors() override;
    // A direction picked on the pad.
    void newMode(int nMode);
    void qmlVisChanged();

protected:
    struct Palette
    {
        QColor frame, roll, click, invisible;
    };
    // The colours of this kind of covering (the current skin's).
    virtual Palette palette() const = 0;
    // The pad's file, as the root view names bars.
    virtual QString barName() const = 0;
    // Called before the pad opens.
    virtual void prepareBar(QQuickItem *bar) { Q_UNUSED(bar) }
    // Carries out a direction; false for one this covering does not know.
    virtual bool applyMode(int mode);

private:
    Engine::VrelView *view() const;
    // Hides and lets go of the pad without any command.
    void dropBar();
    void paint(const char *name, const QColor &color);

    QPointer<Engineries::Mechanics::MechObject> m_mech;
    QPointer<QQuickItem> m_bar;
    QPointer<Engine::VrelView> m_barView; // the view that made the pad
    bool m_lastRunning = false;
    int m_lastMode = -1; // the direction of the current gesture, -1 none yet
    qint64 m_lastModeAt = 0;
};

} // namespace Vrel::Glent::Logic::Controls::Mechanics
