/*
 * Loads the built-in demo history once from a resource through HistoryReply and keeps each valid
 * point as a millisecond offset from the newest one. lay turns it into chart points that end at a
 * given time. It thins the samples to one per step, then repeats the series back in time until the
 * window start is covered or MaxPoints is reached.
 */
#include "Logic/Engineries/Charts/SampleSeries.h"

#include "Logic/Engineries/Charts/HistoryReply.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vrel::Glent::Logic::Engineries {

const QVector<SampleSeries::Sample> &SampleSeries::builtIn()
{
    // The lambda runs once, so a missing or broken resource leaves the series empty for the rest
    // of the process.
    static const QVector<Sample> series = [] {
        QFile file(QStringLiteral(":/Charts/sample.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "Chart sample series missing:" << file.fileName();
            return QVector<Sample>();
        }
        return read(file.readAll());
    }();
    return series;
}

QVector<SampleSeries::Sample> SampleSeries::read(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject()) {
        qWarning() << "Chart sample series unreadable:" << error.errorString();
        return {};
    }
    const HistoryReply reply = HistoryReply::parse(document.object());
    if (!reply.summary().isEmpty())
        qWarning().noquote() << "Chart sample series:" << reply.summary();
    QVector<Sample> out;
    if (reply.points.isEmpty())
        return out;
    const QDateTime last = reply.points.lastKey();
    out.reserve(reply.points.size());
    for (auto it = reply.points.constBegin(); it != reply.points.constEnd(); ++it) {
        // Offsets are zero or negative: the newest sample sits at 0 and earlier ones before it.
        if (it.value().valid())
            out.append({last.msecsTo(it.key()), it.value()});
    }
    return out;
}

Engine::Charts::SeriesMap SampleSeries::lay(const QVector<Sample> &series, const QDateTime &now,
                                            const QDateTime &windowStart, double stepSeconds)
{
    Engine::Charts::SeriesMap map;
    if (series.isEmpty() || !now.isValid())
        return map;
    const qint64 stepMs = std::isfinite(stepSeconds) && stepSeconds > 0 ? qint64(stepSeconds * 1000.0) : 0;

    // Thinned from the newest sample back, so that the series always ends now.
    QVector<Sample> thinned;
    thinned.append(series.last());
    for (int i = series.size() - 2; i >= 0; --i) {
        // Example: with a 60-second step, a sample closer than 60000 ms to the last kept one is
        // dropped. A zero step still keeps samples at least 1 ms apart.
        if (thinned.last().offsetMs - series.at(i).offsetMs >= std::max<qint64>(stepMs, 1))
            thinned.append(series.at(i));
    }

    // Copies end to end; each is as long as the whole series (a one-sample series: one step).
    qint64 spanMs = -series.first().offsetMs;
    // Example: a first offset of -86400000 ms makes each copy one day long, so a window starting
    // two days back takes three copies.
    if (spanMs <= 0)
        spanMs = std::max<qint64>(stepMs, 1000);
    const qint64 reachMs = windowStart.isValid() ? std::max<qint64>(0, windowStart.msecsTo(now)) : 0;
    // At least one copy is always laid, and the loop stops at MaxPoints even in the middle of a
    // copy.
    for (qint64 shift = 0; map.size() < MaxPoints; shift += spanMs) {
        for (const Sample &s : thinned) {
            map.insert(now.addMSecs(s.offsetMs - shift), s.value);
            if (map.size() >= MaxPoints)
                break;
        }
        if (shift + spanMs > reachMs)
            break;
    }
    return map;
}

} // namespace Vrel::Glent::Logic::Engineries
