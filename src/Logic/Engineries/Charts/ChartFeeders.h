#pragma once

class QObject;

namespace Vrel::Glent::Logic::Engineries {

class ChartDataSource;

// The chart feeder of an engineering object: a climate group, a temperature sensor or a lighting
// group gets one, made on first use as the object's child and wired to the object and its link.
// Null for an object that has no history.
ChartDataSource *chartFeeder(QObject *object);

} // namespace Vrel::Glent::Logic::Engineries
