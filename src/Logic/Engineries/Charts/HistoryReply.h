#pragma once

#include "Engine/Charts/Value.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace Vrel::Glent::Logic::Engineries {

// A history reply of the controller turned into chart points: {"values": [{"timeStamp": ISO 8601
// text, "value": null | absent | {"avg": hundredths of a kelvin, ...}}, ...]}.
//
// The reply comes from outside, so nothing in it is trusted: an element that is not an object, has no
// readable time stamp, or carries a "value" without a numeric "avg" is skipped (and counted); an
// "avg" that is not a finite number from 0 to 4294967295 becomes a gap; elements past MaxElements
// are not read. Times are kept in local time whatever zone the reply wrote them in. Of several
// elements with the same time the first one is kept.
struct HistoryReply
{
    // The most elements one reply may bring (a year of samples at two-and-a-half minutes).
    static constexpr int MaxElements = 200000;
    static constexpr double ZeroCelsius = 273.15;

    bool ok = false;       // "values" was an array
    QMap<QDateTime, Engine::Charts::Value> points;
    int skipped = 0;       // malformed elements left out
    int gaps = 0;          // elements read as gaps (null, absent or out-of-range "avg")
    bool truncated = false; // more than MaxElements elements: the rest was not read
    QString firstProblem;  // what was wrong with the first skipped element, and where

    static HistoryReply parse(const QJsonObject &reply);
    // One log line about what was left out, empty when nothing was.
    QString summary() const;
};

} // namespace Vrel::Glent::Logic::Engineries
