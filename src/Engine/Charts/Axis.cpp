/*
 * Holds the settings shared by the axes; each real change repaints the parent chart, then emits
 * its notify signal, and an equal value changes nothing. The font is stored in logical pixels and
 * read back scaled by the chart's ratio, or 1 when the parent is no chart: 10 pixels at ratio 1.5
 * read as 15.
 */
#include "Engine/Charts/Axis.h"

#include "Engine/Charts/ChartView.h"

namespace Vrel::Glent::Engine::Charts {

Axis::Axis(QObject *parent) : QObject(parent), m_font(QStringLiteral("Ubuntu"))
{
    m_font.setPixelSize(10);
}

double Axis::devicePixelRatio() const
{
    const ChartView *c = chart();
    return c ? c->devicePixelRatio() : 1.0;
}

QFont Axis::font() const
{
    QFont f = m_font;
    f.setPixelSize(qMax(1, qRound(m_font.pixelSize() * devicePixelRatio())));
    return f;
}

void Axis::setFont(const QFont &f)
{
    if (f == m_font)
        return;
    m_font = f;
    updateChart();
    emit fontChanged();
}

void Axis::setFontColor(const QColor &c)
{
    if (c == m_fontColor)
        return;
    m_fontColor = c;
    updateChart();
    emit fontColorChanged();
}

void Axis::setLength(float l)
{
    if (l == m_length)
        return;
    m_length = l;
    updateChart();
    emit lengthChanged();
}

ChartView *Axis::chart() const
{
    return qobject_cast<ChartView *>(parent());
}

void Axis::updateChart()
{
    if (ChartView *c = chart())
        c->Update();
}

} // namespace Vrel::Glent::Engine::Charts
