#pragma once

#include "Engine/Charts/Value.h"

#include <QColor>
#include <QDateTime>
#include <QMultiMap>
#include <QVector>

namespace Vrel::Glent::Engine::Charts {

using SeriesMap = QMap<QDateTime, Value>;

// One time series of a chart: the samples in time order (a merge may leave several at one time) and
// the statistics of the visible window.
class Graph
{
public:
    Graph();

    // replace: the series becomes a copy of map; otherwise map's entries are added, each placed before
    // an entry already present at the same time.
    void build(const SeriesMap &map, bool replace);
    // Drops every weak sample, then stores (t, v), replacing a sample already at t.
    void setCurrentValue(const QDateTime &t, const Value &v);
    void buildPoints();
    void fixInvalidValues();
    void cropVisible(const QDateTime &from, const QDateTime &to);
    // Visible index range, value range and the value at `to`; stepType: each value holds until the
    // next sample, otherwise the series runs straight between samples.
    void updateVisible(const QDateTime &from, const QDateTime &to, bool stepType);

    int xMin() const { return m_xMin; }
    int xMax() const { return m_xMax; }
    double fMin() const { return m_fMin; }
    double fMax() const { return m_fMax; }
    double currentVal() const { return m_currentVal; }
    bool hasCurrentVal() const;
    bool hasVisibleData() const { return m_xMin < m_xMax; }

    const QMultiMap<QDateTime, Value> &data() const { return m_data; }
    const QVector<QDateTime> &times() const { return m_times; }
    const QVector<Value> &values() const { return m_values; }
    bool isEmpty() const { return m_times.isEmpty(); }
    QDateTime firstTime() const;
    QDateTime lastTime() const;

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &c) { m_lineColor = c; }
    QColor fillTop() const { return m_fillTop; }
    QColor fillBottom() const { return m_fillBottom; }
    void setFillColors(const QColor &top, const QColor &bottom);

private:
    int m_xMin = 0;
    int m_xMax = 0;
    double m_fMin = 0.0;
    double m_fMax = 0.0;
    double m_currentVal;
    QMultiMap<QDateTime, Value> m_data;
    QVector<QDateTime> m_times;
    QVector<Value> m_values;
    QColor m_lineColor;
    QColor m_fillTop;
    QColor m_fillBottom;
};

} // namespace Vrel::Glent::Engine::Charts
