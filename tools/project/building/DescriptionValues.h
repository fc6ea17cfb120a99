#pragma once

// Readers for the values of a building description. Each takes the place it reads ("site.ground",
// "storeys[1].rooms[0].floor") and throws a DescriptionError naming that place when the value is
// missing or of the wrong kind; a value that may be left out takes the given default.

#include <QColor>
#include <QJsonValue>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QtMath>

namespace Vrel::Glent::Tools::Building::DescriptionValues {

[[noreturn]] void fail(const QString &where, const QString &what);

// A number; without a default (NaN) it is required.
double num(const QJsonValue &v, const QString &where, double def = qQNaN());
QString text(const QJsonValue &v, const QString &where, const QString &def = QString(),
             bool required = false);
// "#rrggbb" or "#aarrggbb".
QColor color(const QJsonValue &v, const QString &where, const QColor &def);
// [x, y]
QPointF point(const QJsonValue &v, const QString &where);
// A simple polygon with an area, turned counter-clockwise; a closing point equal to the first is
// dropped.
QPolygonF polygon(const QJsonValue &v, const QString &where);
// A name pattern for repeated storeys: "{n}" becomes the storey's number.
QString numbered(QString s, int n);

} // namespace Vrel::Glent::Tools::Building::DescriptionValues
