#pragma once

#include "Engine/Charts/ChartView.h"

#include <QPointF>
#include <QVector>

class QTouchEvent;

namespace Vrel::Glent::Engine::Charts {

// The chart item of the screens ("VrelChart"): a chart view that also scrolls by one finger and
// steps its interval by a two-finger pinch or spread.
class Chart : public ChartView
{
    Q_OBJECT
    Q_PROPERTY(bool useGestures READ useGestures WRITE setUseGestures NOTIFY useGesturesChanged)
public:
    explicit Chart(QQuickItem *parent = nullptr);

    bool useGestures() const { return m_useGestures; }
    void setUseGestures(bool u);

    void incInterval();
    void decInterval();

signals:
    void useGesturesChanged();

protected:
    void touchEvent(QTouchEvent *e) override;

private:
    void touchModeChanged();
    void updateTouch();
    void touchMove1P();
    void touchMove2P();
    void stepInterval(int delta);

    bool m_useGestures = false;
    int m_mode = 0;
    bool m_gestureDone = false;
    QVector<QPointF> m_points;
    QDateTime m_startFvd;
    QPoint m_start;
    QPoint m_start0;
    QPoint m_start1;
};

} // namespace Vrel::Glent::Engine::Charts
