/*
 * Builds the value axis of a chart and paints it to the left of the plot. update() passes the
 * chart's grid and graphs to compute(), which rebuilds m_scale and m_current from scratch. paint()
 * calls update() first, so each paint uses the latest range. The two cut range ends are labelled
 * whenever the range is valid. Interior lines and current values are only produced while
 * showInternal is set.
 */
#include "Engine/Charts/YAxis.h"

#include "Engine/Charts/ChartView.h"
#include "Engine/Charts/Graph.h"
#include "Engine/Charts/Grid.h"
#include "Engine/Input/Utilities.h"

#include <QPainter>
#include <cmath>

namespace Vrel::Glent::Engine::Charts {

namespace {

// Scale lines a plot can hold with room to spare; bounds the loop whatever the value range.
constexpr int kMaxScaleSteps = 200;

// A range end cut (not rounded) to one decimal.
double cutToTenth(double v)
{
    // std::trunc rounds toward zero, so 3.47 gives 3.4 and -3.47 gives -3.4.
    return std::trunc(v * 10.0) / 10.0;
}

} // namespace

YAxis::YAxis(QObject *parent) : Axis(parent), m_cvFont(QStringLiteral("Ubuntu"))
{
    m_cvFont.setWeight(QFont::Bold);
}

void YAxis::setLineColor(const QColor &c)
{
    // An unchanged value returns here, with no redraw and no signal.
    if (c == m_lineColor)
        return;
    m_lineColor = c;
    updateChart();
    emit lineColorChanged();
}

void YAxis::setShowInternal(bool s)
{
    if (s == m_showInternal)
        return;
    m_showInternal = s;
    updateChart();
    emit showInternalChanged();
}

int YAxis::cvFontSize() const
{
    // The stored pixel size is device pixels, so it is divided back into logical pixels.
    return qRound(m_cvFont.pixelSize() / devicePixelRatio());
}

void YAxis::setCvFontSize(int n)
{
    // The size is scaled to device pixels and kept at least 1, so 0 or a negative size becomes 1.
    m_cvFont.setPixelSize(qMax(1, qRound(n * devicePixelRatio())));
    emit cvFontSizeChanged();
}

void YAxis::format(QString &out, float x)
{
    // Decimals are one less than numDigits gives, never below zero.
    out = QString::number(double(x), 'f', qMax(Core::Utilities::numDigits(x) - 1, 0));
}

QString YAxis::format(double x)
{
    QString s;
    format(s, float(x));
    return s;
}

void YAxis::addScale(double y, const QString &text)
{
    AxisPoint p;
    p.position = y;
    p.text = text;
    m_scale.append(p);
}

void YAxis::update()
{
    if (const ChartView *c = chart())
        compute(c->grid(), c->graphs());
}

void YAxis::compute(const Grid &grid, const QVector<QSharedPointer<Graph>> &graphs)
{
    m_scale.clear();
    m_current.clear();
    // One slot per graph keeps index i matched to graphs[i]. A slot whose graph has no current
    // value keeps empty text, and paint() skips it.
    m_current.resize(graphs.size());
    const double yMin = grid.yMin();
    const double yMax = grid.yMax();
    // No visible data leaves the range empty (or not a number): nothing to label.
    if (graphs.isEmpty() || !std::isfinite(yMin) || !std::isfinite(yMax) || yMin > yMax)
        return;
    const double plotH = grid.plotH();
    const double range = yMax - yMin;

    if (m_showInternal) {
        for (int i = 0; i < graphs.size(); ++i) {
            const Graph &g = *graphs[i];
            if (!g.hasCurrentVal())
                continue;
            AxisPoint &p = m_current[i];
            p.color = g.lineColor();
            if (grid.isFlat()) {
                p.position = plotH * 0.5;
                p.text = format(yMin);
            } else {
                // Maps yMin to plotH and yMax to 0, clamped into the plot. For example, plotH 100,
                // yMin 0, yMax 50 and value 10 give 100 - 100 * 10 / 50 = 80.
                p.position = qBound(0.0, plotH - plotH * (g.currentVal() - yMin) / range, plotH);
                p.text = format(g.currentVal());
            }
        }
        if (range > 0.0) {
            const double k = Core::Utilities::period(float(range));
            const double m = range / (10.0 * k);
            // For example, with k = 10 and range 30, m is 0.3, so the step is 0.5k = 5. The step
            // never goes below 0.1.
            const double step = qMax(k * (m <= 0.2 ? 0.2 : m <= 0.5 ? 0.5 : 1.0), 0.1);
            // Lines within 5% of either end are skipped, which keeps them off the two end lines
            // added below.
            const double margin = range / 20.0;
            const double end = std::ceil(yMax / k) * k;
            double v = std::floor(yMin / k) * k;
            // The loop starts at the multiple of k at or below yMin. kMaxScaleSteps caps it even
            // when the step is tiny against the range.
            for (int n = 0; v < end && n < kMaxScaleSteps; ++n, v += step) {
                if (yMin + margin < v && v < yMax - margin)
                    addScale(plotH - plotH * (v - yMin) / range, format(v));
            }
        }
    }
    // The bottom of the plot (plotH) holds yMin and the top (0) holds yMax.
    addScale(plotH, format(cutToTenth(yMin)));
    addScale(0.0, format(cutToTenth(yMax)));
}

void YAxis::paint(QPainter *painter)
{
    update();
    const ChartView *c = chart();
    if (!c)
        return;
    const int plotW = c->grid().plotW();
    const double r = devicePixelRatio();
    const double cell = c->cellSize();

    QPen pen(m_lineColor);
    pen.setWidthF(r);
    painter->setPen(pen);
    for (const AxisPoint &p : qAsConst(m_scale))
        painter->drawLine(0, int(p.position), plotW, int(p.position));

    painter->setFont(font());
    painter->setPen(fontColor());
    for (const AxisPoint &p : qAsConst(m_scale)) {
        const QRect tr = painter->fontMetrics().tightBoundingRect(p.text);
        // The text ends 0.2 cell left of the plot. Half the tight height is added to the baseline
        // to centre the label on its line.
        painter->drawText(int(-tr.width() - 0.2 * cell), int(p.position + tr.height() / 2), p.text);
    }
    painter->setFont(m_cvFont);
    for (const AxisPoint &p : qAsConst(m_current)) {
        // Empty text marks a graph with no current value.
        if (p.text.isEmpty())
            continue;
        painter->setPen(p.color);
        const QRect tr = painter->fontMetrics().tightBoundingRect(p.text);
        painter->drawText(int(-tr.width() - 0.2 * cell), int(p.position + tr.height() / 2), p.text);
    }
}

} // namespace Vrel::Glent::Engine::Charts
