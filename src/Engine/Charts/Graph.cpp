/*
 * Stores a series' samples in a time-keyed multimap. After each change it rebuilds parallel time
 * and value vectors, where gaps carry neighbouring values but stay marked not valid. updateVisible
 * reads only those vectors: it crops them to a time window, then derives the visible index range,
 * the value range and the value at the window's right edge. Sample changes must go through build
 * or setCurrentValue so the vectors are current before updateVisible.
 */
#include "Engine/Charts/Graph.h"

#include "Engine/Input/Utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vrel::Glent::Engine::Charts {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where `at` lies between a and b, as a fraction of the span (milliseconds, so samples under a second
// apart work). Samples at one time give 1: the later one of the pair counts.
double fraction(const QDateTime &a, const QDateTime &b, const QDateTime &at)
{
    const qint64 span = a.msecsTo(b);
    if (span <= 0)
        return 1.0;
    return double(a.msecsTo(at)) / double(span);
}

} // namespace

// The default fill fades from white at alpha 51 (a fifth of opaque) to fully transparent.
Graph::Graph() : m_currentVal(kNaN), m_fillTop(255, 255, 255, 51), m_fillBottom(255, 255, 255, 0) {}

bool Graph::hasCurrentVal() const
{
    return !std::isnan(m_currentVal);
}

QDateTime Graph::firstTime() const
{
    return m_times.isEmpty() ? QDateTime() : m_times.first();
}

QDateTime Graph::lastTime() const
{
    return m_times.isEmpty() ? QDateTime() : m_times.last();
}

void Graph::setFillColors(const QColor &top, const QColor &bottom)
{
    m_fillTop = top;
    m_fillBottom = bottom;
}

void Graph::build(const SeriesMap &map, bool replace)
{
    if (replace) {
        m_data = QMultiMap<QDateTime, Value>(map);
    } else {
        // QMultiMap::insert puts a new entry before those already at its time.
        for (auto it = map.constEnd(); it != map.constBegin();) {
            --it;
            m_data.insert(it.key(), it.value());
        }
    }
    buildPoints();
}

void Graph::setCurrentValue(const QDateTime &t, const Value &v)
{
    // Weak samples are removed first, so a provisional live point at an earlier time does not
    // linger beside the new one.
    for (auto it = m_data.begin(); it != m_data.end();) {
        if (it.value().weak())
            it = m_data.erase(it);
        else
            ++it;
    }
    m_data.replace(t, v);
    buildPoints();
}

void Graph::buildPoints()
{
    m_times.clear();
    m_values.clear();
    m_times.reserve(m_data.size());
    m_values.reserve(m_data.size());
    for (auto it = m_data.constBegin(); it != m_data.constEnd(); ++it) {
        m_times.append(it.key());
        m_values.append(it.value());
    }
    fixInvalidValues();
}

void Graph::fixInvalidValues()
{
    const int n = m_values.size();
    int first = 0;
    // Example: values [gap, 3, gap, 5] become 3, 3, 3, 5. Leading gaps take the first valid value
    // and later gaps take the last valid one before them. An all-gap series is left as is.
    while (first < n && !m_values[first].valid())
        ++first;
    if (first == n)
        return;
    float carried = float(m_values[first].value());
    for (int i = 0; i < first; ++i)
        m_values[i].setValue(carried);
    for (int i = first; i < n; ++i) {
        if (m_values[i].valid())
            carried = float(m_values[i].value());
        else
            m_values[i].setValue(carried);
    }
}

void Graph::cropVisible(const QDateTime &from, const QDateTime &to)
{
    const int n = m_times.size();
    // Last sample at or before from, so the segment crossing the left edge counts: times 10, 20,
    // 30 with from 25 give 1, and a from before every sample gives 0.
    const auto upper = std::upper_bound(m_times.cbegin(), m_times.cend(), from);
    m_xMin = std::max(0, int(upper - m_times.cbegin()) - 1);
    // First sample at or after to, or the last index when there is none: to 25 gives 2, and to 35
    // also gives 2.
    const auto lower = std::lower_bound(m_times.cbegin(), m_times.cend(), to);
    m_xMax = lower == m_times.cend() ? n - 1 : int(lower - m_times.cbegin());

    while (m_xMin <= m_xMax && !m_values[m_xMin].valid())
        ++m_xMin;
    if (m_xMin > m_xMax)
        return; // no valid sample in the window
    while (m_xMax > m_xMin && !m_values[m_xMax].valid())
        --m_xMax;
}

void Graph::updateVisible(const QDateTime &from, const QDateTime &to, bool stepType)
{
    using Core::Utilities::lerp;
    if (m_times.isEmpty()) {
        m_currentVal = kNaN;
        m_xMin = m_xMax = 0;
        return;
    }
    cropVisible(from, to);
    if (m_xMin >= m_xMax) {
        m_fMin = m_fMax = m_currentVal = kNaN;
        return;
    }

    // The left-edge value is interpolated on the first segment and clamped, so a from before that
    // segment gives its first value: times 10, 20 with values 2, 4 and from 15 give 3.
    const double sLeft = std::clamp(fraction(m_times[m_xMin], m_times[m_xMin + 1], from), 0.0, 1.0);
    const double left = lerp(m_values[m_xMin].value(), m_values[m_xMin + 1].value(), sLeft);
    m_fMin = m_fMax = left;

    double remembered = left;
    for (int i = m_xMin + 1; i < m_xMax; ++i) {
        if (!m_values[i].valid())
            continue;
        remembered = m_values[i].value();
        m_fMin = std::min(m_fMin, remembered);
        m_fMax = std::max(m_fMax, remembered);
    }
    // If either end of the last segment is a gap, the right edge keeps the last valid inner value,
    // or else the left-edge value.
    if (m_values[m_xMax - 1].valid() && m_values[m_xMax].valid()) {
        const double s = std::min(fraction(m_times[m_xMax - 1], m_times[m_xMax], to), 1.0);
        remembered = lerp(m_values[m_xMax - 1].value(), m_values[m_xMax].value(), s);
    }
    m_fMin = std::min(m_fMin, remembered);
    m_fMax = std::max(m_fMax, remembered);

    m_currentVal = kNaN;
    // Inside the data, the segment holding to gives the value; when segments share that time, the
    // later one wins. At or past the last sample, the last value is used. If no segment between
    // valid samples holds to, the value stays NaN.
    if (to < m_times.last()) {
        for (int i = m_xMin; i < m_xMax; ++i) {
            if (!m_values[i].valid() || !m_values[i + 1].valid())
                continue;
            if (m_times[i] <= to && to <= m_times[i + 1]) {
                m_currentVal = stepType ? m_values[i].value()
                                        : lerp(m_values[i].value(), m_values[i + 1].value(),
                                               fraction(m_times[i], m_times[i + 1], to));
            }
        }
    } else {
        m_currentVal = m_values.last().value();
    }
}

} // namespace Vrel::Glent::Engine::Charts
