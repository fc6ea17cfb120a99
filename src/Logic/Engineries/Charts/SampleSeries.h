#pragma once

#include "Engine/Charts/Graph.h"

#include <QDateTime>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries {

// The made-up history of loopback mode: the built-in sample series (":/Charts/sample.json", about
// three weeks of room temperature in the controller's reply format), laid end to end into the past
// so that it ends now.
class SampleSeries
{
public:
    struct Sample
    {
        qint64 offsetMs = 0; // before the last sample (0 for the last one, negative before it)
        Engine::Charts::Value value;
    };

    // The built-in series, read once (empty when it is missing or unreadable).
    static const QVector<Sample> &builtIn();
    // Samples of a reply document in the controller's format, sorted by time.
    static QVector<Sample> read(const QByteArray &json);

    // The points from `windowStart` up to `now`: the series thinned to samples at least `stepSeconds`
    // apart (keeping the newest) and laid end to end backwards from now, each copy ending where the
    // later one begins.
    // Never more than MaxPoints points.
    static Engine::Charts::SeriesMap lay(const QVector<Sample> &series, const QDateTime &now,
                                         const QDateTime &windowStart, double stepSeconds);

    static constexpr int MaxPoints = 200000;
};

} // namespace Vrel::Glent::Logic::Engineries
