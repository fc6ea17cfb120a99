// The site model: the ground, paved and raised areas, trees, fences with their gates, and the
// garden's furniture and outdoor equipment.
#include "Compiler.h"

#include "DescriptionValues.h"
#include "Furniture.h"

#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;
using Piece = MeshBuilder::Piece;

namespace {

// The ground's surface lies at -25, so the storey floors at 0 stand a step above it.
const double GroundZ = -25;

// An area with a positive height becomes a prism from z up to z + height. Otherwise it is a flat
// polygon at z. The default z of -24 lies one unit above the ground surface at GroundZ, so flat
// areas sit just over the grass.
void buildAreas(MeshBuilder &mesh, const QJsonArray &areas)
{
    for (int i = 0; i < areas.size(); ++i) {
        // w names the entry in messages, for example "site.areas[2].color".
        const QString w = QStringLiteral("site.areas[%1]").arg(i);
        const QJsonObject a = areas[i].toObject();
        const QPolygonF poly = polygon(a.value(QStringLiteral("polygon")), w + ".polygon");
        const QColor c = color(a.value(QStringLiteral("color")), w + ".color", QColor(0xc9, 0xc1, 0xb0));
        const double z = num(a.value(QStringLiteral("z")), w + ".z", -24);
        const double h = num(a.value(QStringLiteral("height")), w + ".height", 0);
        if (h > 0)
            mesh.prism(Piece::construction(c), poly, z, z + h);
        else
            mesh.polygon(Piece::construction(c), poly, z);
    }
}

// [x, y, radius]
void plantTrees(MeshBuilder &mesh, const QJsonArray &trees)
{
    for (int i = 0; i < trees.size(); ++i) {
        const QString w = QStringLiteral("site.trees[%1]").arg(i);
        const QJsonArray t = trees[i].toArray();
        // Fewer than three numbers are reported through fail with the expected form.
        if (t.size() < 3)
            fail(w, QStringLiteral("[x, y, radius] is required"));
        const QPointF c(num(t[0], w), num(t[1], w));
        const double r = num(t[2], w);
        Furniture::tree(mesh, c, r, GroundZ, i);
    }
}

// Gaps as [segment, offset, width]: per segment of the fence line, the stretches left open, from
// and to along the segment.
QMap<int, QVector<QPair<double, double>>> readGaps(const QJsonArray &g, const QString &w)
{
    // Gaps are grouped by segment index. A segment without an entry has no gaps.
    QMap<int, QVector<QPair<double, double>>> gaps;
    for (int k = 0; k < g.size(); ++k) {
        const QJsonArray a = g[k].toArray();
        if (a.size() < 3)
            fail(w + ".gaps", QStringLiteral("[segment, offset, width] is required"));
        // Offset is the centre of the gap and width is its full size. For example, [1, 300, 100]
        // gives segment 1 a gap from 250 to 350.
        gaps[a[0].toInt()].append(
            {a[1].toDouble() - a[2].toDouble() / 2, a[1].toDouble() + a[2].toDouble() / 2});
    }
    return gaps;
}

void buildFence(MeshBuilder &mesh, const QJsonObject &f, const QString &w)
{
    const QJsonArray pts = f.value(QStringLiteral("points")).toArray();
    QPolygonF line;
    for (int k = 0; k < pts.size(); ++k)
        line << point(pts[k], w + QStringLiteral(".points[%1]").arg(k));
    if (line.size() < 2)
        fail(w + ".points", QStringLiteral("two points at least"));
    // A closed fence repeats the first point, so the last segment runs back to the start.
    if (f.value(QStringLiteral("closed")).toBool())
        line << line.first();
    const double h = num(f.value(QStringLiteral("height")), w + ".height", 120);
    const double t = num(f.value(QStringLiteral("thickness")), w + ".thickness", 8);
    const QColor c = color(f.value(QStringLiteral("color")), w + ".color", QColor(0x8a, 0x7a, 0x66));
    const auto gaps = readGaps(f.value(QStringLiteral("gaps")).toArray(), w);
    for (int k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        const double len = std::hypot((b - a).x(), (b - a).y());
        // Segments shorter than 1 are skipped, which also keeps the division below away from a
        // near-zero length.
        if (len < 1)
            continue;
        const QPointF u = (b - a) / len;
        // value() returns an empty list for a segment without gaps, so the whole segment is built
        // as one wall.
        auto list = gaps.value(k);
        // Sorting by start lets the walk go along the segment once.
        std::sort(list.begin(), list.end());
        double s = 0;
        for (const auto &gp : list) {
            // s marks where the next wall piece starts. With a length of 500 and gaps 100–200 and
            // 150–250, the walk builds a wall from 0 to 100. s becomes 200, and the second gap
            // starts before s, so no wall is built. s then becomes 250, and the last piece runs
            // from 250 to 500.
            if (gp.first > s)
                mesh.wallBox(Piece::construction(c), a + u * s, a + u * gp.first, t, GroundZ, GroundZ + h);
            s = std::max(s, gp.second);
        }
        // A gap that runs past the segment's end leaves no final piece.
        if (len > s)
            mesh.wallBox(Piece::construction(c), a + u * s, b, t, GroundZ, GroundZ + h);
    }
}

} // namespace

// The site mesh is kept in m_site and is not finished here. Everything else is added to it in
// order: ground, areas, trees, fences, furniture and equipment.
void Compiler::buildSite()
{
    const QJsonObject site = m_d.value(QStringLiteral("site")).toObject();
    m_site = std::make_unique<MeshBuilder>(SiteModel);
    MeshBuilder &mesh = *m_site;
    const QPolygonF ground = polygon(site.value(QStringLiteral("ground")), QStringLiteral("site.ground"));
    const QColor groundColor =
        color(site.value(QStringLiteral("groundColor")), "site.groundColor", QColor(0x86, 0xb0, 0x5e));
    // The ground is a slab from -60 up to GroundZ in a darker shade, topped by a polygon at
    // GroundZ in the ground colour.
    mesh.prism(Piece::construction(groundColor.darker(140)), ground, -60, GroundZ);
    mesh.polygon(Piece::construction(groundColor), ground, GroundZ);

    buildAreas(mesh, site.value(QStringLiteral("areas")).toArray());
    plantTrees(mesh, site.value(QStringLiteral("trees")).toArray());
    const QJsonArray fences = site.value(QStringLiteral("fences")).toArray();
    for (int i = 0; i < fences.size(); ++i)
        buildFence(mesh, fences[i].toObject(), QStringLiteral("site.fences[%1]").arg(i));
    // Furniture is built at ground level, and the ground polygon is passed along with it.
    buildFurniture(site.value(QStringLiteral("furniture")).toArray(), QStringLiteral("site.furniture"), mesh,
                   GroundZ, ground);
    placeEquipment(site.value(QStringLiteral("equipment")).toArray(), QStringLiteral("site.equipment"),
                   Place{mesh, GroundZ, 400, nullptr, m_siteControls});
}

} // namespace Vrel::Glent::Tools::Building
