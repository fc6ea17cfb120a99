#pragma once

#include "Engine/Item/MnemoUA.h"

#include <QPoint>
#include <QTimer>

class QTouchEvent;

namespace Vrel::Glent::Engine {

// The scene item of main.qml (object name "Mnemo"): turns raw mouse and touch input into presses,
// moves, releases, clicks, long presses and two-finger pinches, and hands them to the gesture
// logic of MnemoUA.
class Mnemo : public MnemoUA
{
    Q_OBJECT
public:
    explicit Mnemo(QQuickItem *parent = nullptr);

    int touchState() const { return m_touchState; }
    QPoint pressPosition() const { return m_pressPos; }
    bool clickPending() const { return m_clickPending; }
    bool longPressArmed() const { return m_lpTimer.isActive(); }

public slots:
    void checkLPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    void press(const QPoint &p);
    void move(const QPoint &p);
    void release(const QPoint &p);
    void evaluatePinch(const QPoint &a, const QPoint &b);

    // 0 idle or single pointer not yet dragging, 1 dragging (or long press fired),
    // 2 two-finger pinch, 3 ignore until all fingers are lifted.
    int m_touchState = 0;
    QPoint m_pressPos{-1, -1};
    QPoint m_lastPos;
    QPoint m_pinchA, m_pinchB, m_pinchA2, m_pinchB2;
    int m_touchId = -1;
    QTimer m_lpTimer;
    bool m_clickPending = false;
};

} // namespace Vrel::Glent::Engine
