/*
 * Readers for single values of a building description. Each takes a JSON value and the name of its
 * place, returns a default when the value is missing, and throws a DescriptionError that starts
 * with that place when the type is wrong. polygon also drops a repeated closing point, makes the
 * winding uniform, and rejects flat or self-crossing outlines.
 */
#include "DescriptionValues.h"

#include "DescriptionError.h"
#include "Triangulator.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Tools::Building::DescriptionValues {

void fail(const QString &where, const QString &what)
{
    throw DescriptionError(where + QStringLiteral(": ") + what);
}

double num(const QJsonValue &v, const QString &where, double def)
{
    // An absent key and a JSON null both count as missing. A NaN default marks the number as
    // required, since there is nothing to fall back to.
    if (v.isUndefined() || v.isNull()) {
        if (qIsNaN(def))
            fail(where, QStringLiteral("a number is required"));
        return def;
    }
    if (!v.isDouble())
        fail(where, QStringLiteral("not a number"));
    return v.toDouble();
}

QString text(const QJsonValue &v, const QString &where, const QString &def, bool required)
{
    if (v.isUndefined() || v.isNull()) {
        if (required)
            fail(where, QStringLiteral("a text is required"));
        return def;
    }
    if (!v.isString())
        fail(where, QStringLiteral("not a text"));
    return v.toString();
}

QColor color(const QJsonValue &v, const QString &where, const QColor &def)
{
    if (v.isUndefined() || v.isNull())
        return def;
    // Parsing goes through text, so a non-string is reported as "not a text" before any colour
    // parsing.
    const QColor c(text(v, where));
    if (!c.isValid())
        fail(where, QStringLiteral("not a colour (use #rrggbb or #aarrggbb)"));
    return c;
}

QPointF point(const QJsonValue &v, const QString &where)
{
    const QJsonArray a = v.toArray();
    // Elements after the first two are ignored, so [1, 2, 3] gives (1, 2).
    if (!v.isArray() || a.size() < 2 || !a[0].isDouble() || !a[1].isDouble())
        fail(where, QStringLiteral("a point [x, y] is required"));
    return QPointF(a[0].toDouble(), a[1].toDouble());
}

QPolygonF polygon(const QJsonValue &v, const QString &where)
{
    if (!v.isArray())
        fail(where, QStringLiteral("a list of points is required"));
    QPolygonF poly;
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size(); ++i)
        poly << point(a[i], where + QStringLiteral("[%1]").arg(i));
    // A closed outline is opened, so [[0,0],[10,0],[10,10],[0,0]] keeps three points.
    if (poly.size() >= 2 && poly.first() == poly.last())
        poly.removeLast();
    if (poly.size() < 3)
        fail(where, QStringLiteral("a polygon needs at least 3 points"));
    // An outline whose absolute area is below one square unit is rejected, even if it has three or
    // more points.
    if (std::abs(Triangulator::signedArea(poly)) < 1)
        fail(where, QStringLiteral("the polygon has no area"));
    // Reversing makes the signed area positive, so every returned polygon has the same winding.
    if (Triangulator::signedArea(poly) < 0)
        std::reverse(poly.begin(), poly.end());
    // An empty triangulation is taken to mean the outline crosses itself.
    if (Triangulator::triangulate(poly).isEmpty())
        fail(where, QStringLiteral("the polygon is not simple"));
    return poly;
}

QString numbered(QString s, int n)
{
    // Every "{n}" is replaced, so numbered("Floor {n}", 3) gives "Floor 3"; text without the
    // placeholder comes back unchanged.
    return s.replace(QStringLiteral("{n}"), QString::number(n));
}

} // namespace Vrel::Glent::Tools::Building::DescriptionValues
