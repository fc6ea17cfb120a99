#pragma once

#include "Engine/Charts/Axis.h"
#include "Engine/Charts/AxisPoint.h"

#include <QSharedPointer>
#include <QVector>

class QPainter;

namespace Vrel::Glent::Engine::Charts {

class Graph;
class Grid;

// The value axis: scale lines with their labels left of the plot, the cut range ends, and one
// current-value label per series.
class YAxis : public Axis
{
    Q_OBJECT
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    Q_PROPERTY(bool showInternal READ showInternal WRITE setShowInternal NOTIFY showInternalChanged)
    Q_PROPERTY(int cvFontSize READ cvFontSize WRITE setCvFontSize NOTIFY cvFontSizeChanged)
public:
    explicit YAxis(QObject *parent = nullptr);

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &c);
    bool showInternal() const { return m_showInternal; }
    void setShowInternal(bool s);
    int cvFontSize() const;
    void setCvFontSize(int n);

    // Scale and current-value points for the chart's last painted value range.
    void update();
    // The same for a given plot, value range and series.
    void compute(const Grid &grid, const QVector<QSharedPointer<Graph>> &graphs);
    void paint(QPainter *painter);
    // x with as many decimals as a value of its size needs (25.3, 5.25, 0.50, 150).
    static void format(QString &out, float x);
    static QString format(double x);

    const QVector<AxisPoint> &scalePoints() const { return m_scale; }
    const QVector<AxisPoint> &currentPoints() const { return m_current; }

signals:
    void lineColorChanged();
    void showInternalChanged();
    void cvFontSizeChanged();

private:
    void addScale(double y, const QString &text);

    QColor m_lineColor;
    bool m_showInternal = true;
    QVector<AxisPoint> m_current;
    QFont m_cvFont;
    QVector<AxisPoint> m_scale;
};

} // namespace Vrel::Glent::Engine::Charts
