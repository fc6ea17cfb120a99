#pragma once

#include "Engine/Shell/SideBars/EngineryGroup.h"

#include <QPoint>

namespace Vrel::Glent::Engine {

// A side bar that recognises horizontal swipes over itself and its capture strip: moving away from
// the bar's screen edge asks for the next wider state, moving towards it for the next narrower one.
// It watches its children's mouse events (touch arrives as mouse) and always passes them on.
class EngineryGroupMA : public EngineryGroup
{
    Q_OBJECT
    Q_PROPERTY(bool ignoreSwap READ ignoreSwap WRITE setIgnoreSwap NOTIFY ignoreSwapChanged)

public:
    // Share of the horizontal movement a swipe needs: |dx| / distance.
    static constexpr double MinHorizontal = 0.85;

    explicit EngineryGroupMA(QQuickItem *parent = nullptr);

    bool ignoreSwap() const { return m_ignoreSwap; }
    void setIgnoreSwap(bool ignore);
    // True when the last accepted swipe asked for the collapsed state.
    bool manualCollapsed() const { return m_manualCollapsed; }
    // A reset expanded the bar: what the user collapsed before no longer counts.
    void forgetManualCollapse() { m_manualCollapsed = false; }
    // Capture margin beyond the bar, in pixels.
    int captureMargin() const { return m_sz; }

signals:
    void ignoreSwapChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    enum Zone { LeftOfBar = 0, OnBar = 1, RightOfBar = 2 };
    static constexpr QPoint NoGesture{-100000, -10000};

    void begin(const QPoint &pos);
    void evaluate();
    void step(int towardsRight);
    void updateDirection();

    QPoint m_start = NoGesture;
    QPoint m_current = NoGesture;
    int m_zone = OnBar;
    bool m_tracking = false;
    int m_direction = 1;
    int m_sz = 120;
    bool m_ignoreSwap = false;
    bool m_manualCollapsed = false;
};

} // namespace Vrel::Glent::Engine
