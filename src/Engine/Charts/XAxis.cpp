/*
 * Builds and paints the time axis for the chart's current window. compute steps through candidate
 * dates on the wall clock and keeps those strictly inside the window as ticks, coloured by the
 * calendar boundary they fall on. It then sets the end label and one caption, or two captions
 * split at a day, month or year boundary. paint draws the plot's side edges and tick lines, then,
 * when labels are shown, the end label, the tick labels that clear it, and captions kept inside
 * the plot width. Results stay until the next compute.
 */
#include "Engine/Charts/XAxis.h"

#include "Engine/Charts/ChartView.h"
#include "Engine/Charts/Grid.h"

#include <QPainter>

namespace Vrel::Glent::Engine::Charts {

namespace {

// Enough for the densest window (a month of 4-day steps, a day of 6-hour steps); a window the chart
// never sets still ends.
constexpr int kMaxCandidates = 1000;

// Both helpers build the time with the time spec and UTC offset of the given date-time, so ticks
// compare directly with the window bounds.
QDateTime midnight(const QDate &d, const QDateTime &like)
{
    return QDateTime(d, QTime(0, 0), like.timeSpec(), like.offsetFromUtc());
}

QDateTime at(const QDate &d, int hour, const QDateTime &like)
{
    return QDateTime(d, QTime(hour, 0), like.timeSpec(), like.offsetFromUtc());
}

} // namespace

// Hour spans 4 hours, Week 7 days, Month 31 days and Year 365 days.
double XAxis::rangeOf(Interval i)
{
    switch (i) {
    case Hour:
        return 14400;
    case Day:
        return 86400;
    case Week:
        return 604800;
    case Month:
        return 2678400;
    case Year:
        return 31536000;
    case Undefined:
        break;
    }
    return 0;
}

XAxis::XAxis(QObject *parent) : Axis(parent), m_labelFont(QStringLiteral("Ubuntu"))
{
    m_labelFont.setWeight(QFont::Bold);
    m_labelFont.setPixelSize(15);
}

void XAxis::setShowLabels(bool s)
{
    if (s == m_showLabels)
        return;
    m_showLabels = s;
    updateChart();
    emit showLabelsChanged();
}

// Shared by the four colour setters: an unchanged colour neither calls updateChart nor emits.
// Otherwise updateChart runs before the change signal is emitted through the member pointer.
void XAxis::setColor(QColor &field, const QColor &c, void (XAxis::*changed)())
{
    if (c == field)
        return;
    field = c;
    updateChart();
    emit(this->*changed)();
}

void XAxis::setHourColor(const QColor &c)
{
    setColor(m_hourColor, c, &XAxis::hourColorChanged);
}
void XAxis::setDayColor(const QColor &c)
{
    setColor(m_dayColor, c, &XAxis::dayColorChanged);
}
void XAxis::setMonthColor(const QColor &c)
{
    setColor(m_monthColor, c, &XAxis::monthColorChanged);
}
void XAxis::setYearColor(const QColor &c)
{
    setColor(m_yearColor, c, &XAxis::yearColorChanged);
}

QColor XAxis::colorByDate(const QDateTime &t) const
{
    // The coarsest boundary the time falls on wins: 06:00 takes the hour colour, midnight on the
    // 5th the day colour, 1 March the month colour and 1 January the year colour.
    if (t.time().hour() != 0)
        return m_hourColor;
    if (t.date().day() != 1)
        return m_dayColor;
    if (t.date().month() != 1)
        return m_monthColor;
    return m_yearColor;
}

void XAxis::update(Interval interval)
{
    const ChartView *c = chart();
    if (!c)
        return;
    compute(c->grid(), interval, c->alignEnd());
}

void XAxis::compute(const Grid &grid, Interval interval, bool alignEnd)
{
    m_ticks.clear();
    m_captions.clear();
    m_endLabel.clear();
    const QDateTime fvd = grid.fvd();
    const QDateTime lvd = grid.lvd();
    // An invalid window start or an Undefined interval leaves ticks, captions and end label empty.
    if (!fvd.isValid() || interval == Undefined)
        return;

    // Candidates step by the wall clock (calendar days, whole local hours), so ticks stay on midnight
    // and on 06:00, 12:00, 18:00 across a daylight-saving change.
    const QDate d0 = fvd.date();
    auto candidate = [&](int k) -> QDateTime {
        switch (interval) {
        case Hour:
            // Whole hours from the one after fvd's hour: fvd 09:40 gives 10:00, 11:00 and so on.
            return at(d0, fvd.time().hour(), fvd).addSecs(3600LL * (k + 1));
        case Day:
            // Four ticks a day: k 5 gives the day after d0 at 06:00.
            return at(d0.addDays(k / 4), (k % 4) * 6, fvd);
        case Week:
            return midnight(d0.addDays(k), fvd);
        case Month:
            // Every fourth day counted on from the 1st of fvd's month, without restarting each
            // month: from 1 January, k 8 lands on 2 February.
            return midnight(QDate(d0.year(), d0.month(), 1).addDays(4 * k), fvd);
        case Year:
            // Quarter starts: 1 January, 1 April, 1 July and 1 October.
            return midnight(QDate(d0.year(), 1, 1).addMonths(3 * k), fvd);
        case Undefined:
            break;
        }
        return QDateTime();
    };
    for (int k = 0; k < kMaxCandidates; ++k) {
        const QDateTime t = candidate(k);
        // Candidates only grow, so the first one at or past lvd ends the scan. Those at or before
        // fvd make no tick, because paint draws the left edge itself.
        if (!t.isValid() || t >= lvd)
            break;
        if (t <= fvd)
            continue;
        AxisPoint p;
        p.time = t;
        p.position = grid.timeToX(t);
        p.color = colorByDate(t);
        if (interval == Hour || interval == Day)
            p.text = t.toString(QStringLiteral("hh:mm"));
        else if (interval == Week || interval == Month)
            p.text = t.toString(QStringLiteral("d"));
        else
            p.text = m_locale.standaloneMonthName(t.date().month(), QLocale::LongFormat);
        m_ticks.append(p);
    }

    // alignEnd forces the time format on the end label, whatever the interval.
    if (alignEnd || interval == Hour || interval == Day)
        m_endLabel = lvd.toString(QStringLiteral("hh:mm"));
    else if (interval == Week || interval == Month)
        m_endLabel = lvd.toString(QStringLiteral("d"));
    else
        m_endLabel = m_locale.toString(lvd.date(), QStringLiteral("d MMM"));

    if (interval == Hour || interval == Day)
        fillPoints2Days(grid);
    else if (interval == Week || interval == Month)
        fillPoints2Months(grid);
    else
        fillPoints2Years(grid);
}

void XAxis::addCaption(const Grid &grid, const QDateTime &t, double position, const QString &text)
{
    AxisPoint p;
    p.time = t;
    p.position = position;
    p.text = text;
    m_captions.append(p);
}

void XAxis::fillPoints2Days(const Grid &grid)
{
    const QDateTime fvd = grid.fvd();
    const QDateTime lvd = grid.lvd();
    const QString fmt = QStringLiteral("d MMMM");
    // Compares day of month only. Otherwise the window is split at midnight of lvd's date and each
    // caption is centred on its part: a plot width of 600 with the boundary at x 200 puts the
    // captions at 100 and 400.
    if (lvd.date().day() == fvd.date().day()) {
        addCaption(grid, fvd, grid.plotW() / 2.0, m_locale.toString(fvd, fmt));
        return;
    }
    const QDateTime boundary = midnight(lvd.date(), lvd);
    const double b = grid.timeToX(boundary);
    addCaption(grid, midnight(fvd.date(), fvd), b / 2, m_locale.toString(midnight(fvd.date(), fvd), fmt));
    addCaption(grid, boundary, (grid.plotW() + b) / 2, m_locale.toString(boundary, fmt));
}

void XAxis::fillPoints2Months(const Grid &grid)
{
    const QDateTime fvd = grid.fvd();
    const QDateTime lvd = grid.lvd();
    const auto name = [this](const QDate &d) {
        return m_locale.standaloneMonthName(d.month(), QLocale::LongFormat);
    };
    if (fvd.date().month() == lvd.date().month()) {
        addCaption(grid, lvd, grid.plotW() / 2.0, name(lvd.date()));
        return;
    }
    // The first caption names the month before lvd's month.
    const QDate first(lvd.date().year(), lvd.date().month(), 1);
    const QDateTime boundary = midnight(first, lvd);
    const double b = grid.timeToX(boundary);
    addCaption(grid, midnight(first.addMonths(-1), lvd), b / 2, name(first.addMonths(-1)));
    addCaption(grid, boundary, (grid.plotW() + b) / 2, name(first));
}

void XAxis::fillPoints2Years(const Grid &grid)
{
    const QDateTime fvd = grid.fvd();
    const QDateTime lvd = grid.lvd();
    if (fvd.date().year() == lvd.date().year()) {
        addCaption(grid, lvd, grid.plotW() / 2.0, QString::number(lvd.date().year()));
        return;
    }
    const QDateTime boundary = midnight(QDate(lvd.date().year(), 1, 1), lvd);
    const double b = grid.timeToX(boundary);
    addCaption(grid, fvd, b / 2, QString::number(fvd.date().year()));
    addCaption(grid, boundary, (grid.plotW() + b) / 2, QString::number(lvd.date().year()));
}

void XAxis::paint(QPainter *painter)
{
    const ChartView *c = chart();
    if (!c)
        return;
    const Grid &grid = c->grid();
    const int plotW = grid.plotW();
    const int plotH = grid.plotH();
    // The device pixel ratio scales the pen width and the end label's font size.
    const double r = devicePixelRatio();
    const double cell = c->cellSize();

    QPen pen(fontColor());
    pen.setWidthF(r);
    painter->setPen(pen);
    painter->drawLine(0, 0, 0, plotH);
    painter->drawLine(plotW, 0, plotW, plotH);
    for (const AxisPoint &t : qAsConst(m_ticks)) {
        pen.setColor(t.color);
        painter->setPen(pen);
        painter->drawLine(int(t.position), 0, int(t.position), plotH);
    }
    if (!m_showLabels)
        return;

    QFont label = m_labelFont;
    label.setPixelSize(qMax(1, qRound(m_labelFont.pixelSize() * r)));
    painter->setFont(label);
    painter->setPen(c->alignEnd() ? c->alignEndColor() : c->lineColor());
    const QRect end = painter->fontMetrics().boundingRect(m_endLabel);
    const int w = end.width();
    const int h = end.height();
    // The end label is centred on the plot's right edge, one text height plus a tenth of a cell
    // below the plot.
    painter->drawText(int(plotW - w / 2.0), int(plotH + h + 0.1 * cell), m_endLabel);

    painter->setFont(font());
    painter->setPen(fontColor());
    for (const AxisPoint &t : qAsConst(m_ticks)) {
        const QRect tr = painter->fontMetrics().boundingRect(t.text);
        // A tick label is drawn only if its right edge stays left of the end label's left edge.
        if (plotW - w / 2.0 > tr.width() / 2.0 + t.position)
            painter->drawText(int(t.position - tr.width() / 2.0), int(plotH + tr.height() + 0.1 * cell),
                              t.text);
    }
    for (const AxisPoint &cp : qAsConst(m_captions)) {
        const QRect cr = painter->fontMetrics().boundingRect(cp.text);
        // Captions sit two text heights below the plot and are clamped to start at or after 0 and
        // end at or before the plot width.
        double x = qMax(0.0, cp.position - cr.width() / 2.0);
        x = qMin(x, double(plotW - cr.width()));
        painter->drawText(int(x), int(plotH + 2 * cr.height() + 0.1 * cell), cp.text);
    }
}

} // namespace Vrel::Glent::Engine::Charts
