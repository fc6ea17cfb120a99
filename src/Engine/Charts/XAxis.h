#pragma once

#include "Engine/Charts/Axis.h"
#include "Engine/Charts/AxisPoint.h"

#include <QLocale>
#include <QVector>

class QPainter;

namespace Vrel::Glent::Engine::Charts {

class Grid;

// The time axis: tick lines coloured by what they start (hour, day, month, year), tick labels, the
// end label at the right edge and date captions under the ticks.
class XAxis : public Axis
{
    Q_OBJECT
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
    Q_PROPERTY(QColor hourColor READ hourColor WRITE setHourColor NOTIFY hourColorChanged)
    Q_PROPERTY(QColor dayColor READ dayColor WRITE setDayColor NOTIFY dayColorChanged)
    Q_PROPERTY(QColor monthColor READ monthColor WRITE setMonthColor NOTIFY monthColorChanged)
    Q_PROPERTY(QColor yearColor READ yearColor WRITE setYearColor NOTIFY yearColorChanged)
public:
    enum Interval { Undefined = 0, Hour = 1, Day = 2, Week = 3, Month = 4, Year = 5 };
    Q_ENUM(Interval)

    // Seconds across the plot for an interval; 0 for Undefined.
    static double rangeOf(Interval i);

    explicit XAxis(QObject *parent = nullptr);

    bool showLabels() const { return m_showLabels; }
    void setShowLabels(bool s);
    QColor hourColor() const { return m_hourColor; }
    void setHourColor(const QColor &c);
    QColor dayColor() const { return m_dayColor; }
    void setDayColor(const QColor &c);
    QColor monthColor() const { return m_monthColor; }
    void setMonthColor(const QColor &c);
    QColor yearColor() const { return m_yearColor; }
    void setYearColor(const QColor &c);
    void setLocale(const QLocale &l) { m_locale = l; }

    // Ticks, captions and end label for the chart's current window.
    void update(Interval interval);
    // The same for a given window and plot.
    void compute(const Grid &grid, Interval interval, bool alignEnd);
    void paint(QPainter *painter);
    QColor colorByDate(const QDateTime &t) const;

    const QVector<AxisPoint> &ticks() const { return m_ticks; }
    const QVector<AxisPoint> &captions() const { return m_captions; }
    QString endLabel() const { return m_endLabel; }

signals:
    void showLabelsChanged();
    void hourColorChanged();
    void dayColorChanged();
    void monthColorChanged();
    void yearColorChanged();

private:
    void fillPoints2Days(const Grid &grid);
    void fillPoints2Months(const Grid &grid);
    void fillPoints2Years(const Grid &grid);
    void addCaption(const Grid &grid, const QDateTime &t, double position, const QString &text);
    void setColor(QColor &field, const QColor &c, void (XAxis::*changed)());

    QFont m_labelFont;
    QLocale m_locale;
    bool m_showLabels = true;
    QColor m_hourColor;
    QColor m_dayColor;
    QColor m_monthColor;
    QColor m_yearColor;
    QVector<AxisPoint> m_ticks;
    QVector<AxisPoint> m_captions;
    QString m_endLabel;
};

} // namespace Vrel::Glent::Engine::Charts
