// Furniture in a room or on the site: each piece read, checked to stand inside its area, and built.
#include "Compiler.h"

#include "DescriptionValues.h"
#include "Furniture.h"

#include <QtMath>
#include <cmath>

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;

namespace {

// ["kind", x, y, width, depth, height, rotation?, "#colour"?] or
// {"item": kind, "at": [x, y], "size": [width, depth, height], "rot"?, "color"?}
Furniture::Item readItem(const QJsonValue &v, const QString &w)
{
    Furniture::Item item;
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (a.size() < 6)
            fail(w, QStringLiteral("[kind, x, y, width, depth, height] is required"));
        item.kind = text(a[0], w + "[0]", {}, true);
        item.at = QPointF(num(a[1], w + "[1]"), num(a[2], w + "[2]"));
        item.size =
            QVector3D(float(num(a[3], w + "[3]")), float(num(a[4], w + "[4]")), float(num(a[5], w + "[5]")));
        item.rotation = a.size() > 6 ? num(a[6], w + "[6]") : 0;
        item.color = color(a.size() > 7 ? a[7] : QJsonValue(), w + "[7]", QColor());
    } else {
        const QJsonObject o = v.toObject();
        item.kind = text(o.value(QStringLiteral("item")), w + ".item", {}, true);
        item.at = point(o.value(QStringLiteral("at")), w + ".at");
        const QJsonArray sz = o.value(QStringLiteral("size")).toArray();
        if (sz.size() != 3)
            fail(w + ".size", QStringLiteral("[width, depth, height] is required"));
        item.size = QVector3D(float(num(sz[0], w)), float(num(sz[1], w)), float(num(sz[2], w)));
        item.rotation = num(o.value(QStringLiteral("rot")), w + ".rot", 0);
        item.color = color(o.value(QStringLiteral("color")), w + ".color", QColor());
    }
    return item;
}

// The footprint (after rotation, less a centimetre all round) must stay inside the room or the site.
void checkInside(const Furniture::Item &item, const QPolygonF &area, const QString &w)
{
    const double a = qDegreesToRadians(item.rotation), c = std::cos(a), sn = std::sin(a);
    for (int k = 0; k < 4; ++k) {
        const double x = ((k & 1) ? 0.5 : -0.5) * (item.size.x() - 2),
                     y = ((k & 2) ? 0.5 : -0.5) * (item.size.y() - 2);
        const QPointF corner = item.at + QPointF(x * c - y * sn, x * sn + y * c);
        if (!area.containsPoint(corner, Qt::OddEvenFill))
            fail(w, QStringLiteral("the piece reaches out of its room (corner at %1, %2)")
                        .arg(qRound(corner.x()))
                        .arg(qRound(corner.y())));
    }
}

} // namespace

void Compiler::buildFurniture(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double z,
                              const QPolygonF &area)
{
    for (int i = 0; i < list.size(); ++i) {
        const QString w = where + QStringLiteral("[%1]").arg(i);
        Furniture::Item item = readItem(list[i], w);
        item.z = z;
        if (item.size.x() <= 0 || item.size.y() <= 0 || item.size.z() <= 0)
            fail(w, QStringLiteral("the size must be positive"));
        checkInside(item, area, w);
        if (!Furniture::build(item, mesh))
            fail(w, QStringLiteral("unknown kind ") + item.kind);
    }
}

} // namespace Vrel::Glent::Tools::Building
