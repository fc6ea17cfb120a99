/*
 * Turns an untrusted history reply into a time-ordered map of chart points plus a tally of what
 * was left out. parse walks at most MaxElements entries, skips malformed ones, counts gaps and
 * converts each avg from hundredths of a kelvin to degrees Celsius. summary folds the counters
 * into one log line.
 */
#include "Logic/Engineries/Charts/HistoryReply.h"

#include "Logic/Engineries/Charts/StampReader.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <cmath>

namespace Vrel::Glent::Logic::Engineries {

namespace {

// Upper bound for avg; a larger value becomes a gap.
constexpr double MaxAvg = 4294967295.0;

} // namespace

HistoryReply HistoryReply::parse(const QJsonObject &reply)
{
    HistoryReply out;
    const QJsonValue values = reply.value(QLatin1String("values"));
    if (!values.isArray()) {
        out.firstProblem = QStringLiteral("'values' is not an array");
        return out;
    }
    // ok is set as soon as values is an array, so an empty or entirely malformed array still
    // counts as a readable reply with no points.
    out.ok = true;
    const QJsonArray array = values.toArray();
    int count = array.size();
    if (count > MaxElements) {
        out.truncated = true;
        count = MaxElements;
    }
    auto skip = [&out](int index, const char *why) {
        // Only the first skipped element's index and reason are kept; later ones only raise the
        // count.
        if (out.skipped++ == 0)
            out.firstProblem = QStringLiteral("element %1: %2").arg(index).arg(QLatin1String(why));
    };
    StampReader stamps;
    const QLatin1String timeStampKey("timeStamp"), valueKey("value"), avgKey("avg");
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            skip(i, "not an object");
            continue;
        }
        const QJsonObject object = element.toObject();
        const QJsonValue stamp = object.value(timeStampKey);
        if (!stamp.isString()) {
            skip(i, "'timeStamp' is not a text");
            continue;
        }
        const QDateTime local = stamps.local(stamp.toString());
        if (!local.isValid()) {
            skip(i, "'timeStamp' is not an ISO 8601 date and time");
            continue;
        }
        const QJsonValue value = object.value(valueKey);
        Engine::Charts::Value point;
        // A null or absent value leaves point as built by default, and an out-of-range avg below
        // does the same.
        if (!value.isUndefined() && !value.isNull()) {
            const QJsonValue avg = value.toObject().value(avgKey);
            if (!value.isObject() || !avg.isDouble()) {
                skip(i, "'avg' is not a number");
                continue;
            }
            const double hundredths = avg.toDouble();
            // Example: an avg of 29565 gives 295.65 K, shown as 22.5 °C. trunc drops any fraction
            // of a hundredth first.
            if (std::isfinite(hundredths) && hundredths >= 0.0 && hundredths <= MaxAvg)
                point = Engine::Charts::Value(std::trunc(hundredths) / 100.0 - ZeroCelsius, false);
        }
        if (!point.valid())
            ++out.gaps;
        // Replies come in time order: a later time goes at the end without a search.
        if (out.points.isEmpty() || out.points.lastKey() < local)
            out.points.insert(out.points.constEnd(), local, point);
        else if (!out.points.contains(local))
            out.points.insert(local, point);
    }
    return out;
}

QString HistoryReply::summary() const
{
    if (!ok)
        return QStringLiteral("History reply ignored: %1").arg(firstProblem);
    QStringList parts;
    if (skipped)
        parts << QStringLiteral("%1 malformed element(s) skipped, first %2").arg(skipped).arg(firstProblem);
    if (truncated)
        parts << QStringLiteral("elements past %1 not read").arg(MaxElements);
    // With nothing skipped or truncated the summary is empty, which callers check to decide
    // whether to log.
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("History reply: ") + parts.join(QStringLiteral("; "));
}

} // namespace Vrel::Glent::Logic::Engineries
