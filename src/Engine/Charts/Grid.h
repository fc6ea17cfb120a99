#pragma once

#include <QDateTime>
#include <QPointF>

namespace Vrel::Glent::Engine::Charts {

// The chart's time window (first visible date and range) and its plot layout in device pixels, with
// the mappings from time and value to plot coordinates.
class Grid
{
public:
    double viewRange() const { return m_viewRange; }
    void setViewRange(double seconds) { m_viewRange = seconds; }
    QDateTime fvd() const { return m_fvd; }
    void setFvd(const QDateTime &t) { m_fvd = t; }
    // Last visible date: fvd + viewRange, in whole seconds.
    QDateTime lvd() const;

    // Plot rectangle, inclusive edges.
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int plotW() const { return right - left + 1; }
    int plotH() const { return bottom - top + 1; }

    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    void setMinMax(double yMin, double yMax);
    // The value range is narrower than 0.1: the series is drawn on the plot's middle line.
    bool isFlat() const;

    // Plot x of a time (0 at fvd).
    double timeToX(const QDateTime &t) const;
    // Series point, upwards from the plot's bottom edge.
    QPointF pointToGrid(const QDateTime &t, double v) const;
    // Painter y of a value, downwards from the plot's top edge.
    double valueToPainterY(double v) const;

private:
    double m_viewRange = 0.0;
    QDateTime m_fvd;
    double m_yMin = 0.0;
    double m_yMax = 0.0;
    double m_xScale = 0.0;
    double m_yScale = -1.0;
};

} // namespace Vrel::Glent::Engine::Charts
