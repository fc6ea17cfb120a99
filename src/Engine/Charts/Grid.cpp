/*
 * Maps times and values to plot coordinates from the window start, its length in seconds and the
 * value range.
 */
#include "Engine/Charts/Grid.h"

#include <cmath>

namespace Vrel::Glent::Engine::Charts {

QDateTime Grid::lvd() const
{
    return m_fvd.isValid() ? m_fvd.addSecs(qint64(m_viewRange)) : QDateTime();
}

void Grid::setMinMax(double yMin, double yMax)
{
    m_yMin = yMin;
    m_yMax = yMax;
    m_xScale = m_viewRange > 0.0 ? plotW() / m_viewRange : 0.0;
    // yScale is cached here, so a change of plot size needs setMinMax again before pointToGrid.
    m_yScale = yMax == yMin ? -1.0 : plotH() / (yMax - yMin);
}

bool Grid::isFlat() const
{
    // Compared in double first: a huge or non-finite range is not flat and must not overflow an int.
    const double tenths = (m_yMin - m_yMax) * 10.0;
    // Example: a range of 0.05 gives 0.5 tenths, so the series is flat. Equal bounds are flat too,
    // which keeps valueToPainterY from dividing by zero.
    return std::isfinite(tenths) && std::fabs(tenths) < 1.0;
}

double Grid::timeToX(const QDateTime &t) const
{
    if (m_viewRange <= 0.0 || !m_fvd.isValid())
        return 0.0;
    return m_fvd.msecsTo(t) / 1000.0 * plotW() / m_viewRange;
}

QPointF Grid::pointToGrid(const QDateTime &t, double v) const
{
    const double y = isFlat() ? plotH() * 0.5 : (v - m_yMin) * m_yScale;
    return QPointF(timeToX(t), y);
}

double Grid::valueToPainterY(double v) const
{
    if (isFlat())
        return plotH() * 0.5;
    return plotH() - (v - m_yMin) * plotH() / (m_yMax - m_yMin);
}

} // namespace Vrel::Glent::Engine::Charts
