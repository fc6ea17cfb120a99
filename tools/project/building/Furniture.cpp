/*
 * Turns one furniture item (kind, footprint centre, size, rotation, optional colour, floor height)
 * into construction pieces on a MeshBuilder, and draws simple trees. build chooses a recipe by
 * kind, and every recipe goes through Local, which maps fractions of the item's size through its
 * rotation into plan coordinates, so one recipe serves any size and angle. A part takes the item's
 * colour when it is valid and the kind's default otherwise, though some parts always keep a fixed
 * colour. tree works apart from items; its seed only chooses among three leaf shades.
 */
#include "Furniture.h"

#include <QtMath>
#include <functional>

namespace Vrel::Glent::Tools::Building {

namespace {

using Piece = MeshBuilder::Piece;

// Places boxes given in the item's local frame: x across, y from front (-) to back (+), z up, all
// in fractions of the item's size measured from its centre (x, y in -0.5..0.5, z in 0..1).
class Local
{
public:
    // Holds references to the item and the mesh, so both must outlive this object. The cosine and
    // sine are worked out once here and reused for every point.
    Local(const Furniture::Item &item, MeshBuilder &mesh) : m_item(item), m_mesh(mesh)
    {
        const double a = qDegreesToRadians(item.rotation);
        m_c = std::cos(a);
        m_s = std::sin(a);
    }
    // Scales by the footprint, then rotates about the item's centre. Example: size.x 200, rotation
    // 90, fx 0.5, fy 0 gives x = 100, y = 0, cos 0, sin 1, so the point lies 100 above "at" in
    // plan.
    QPointF map(double fx, double fy) const
    {
        const double x = fx * m_item.size.x(), y = fy * m_item.size.y();
        return m_item.at + QPointF(x * m_c - y * m_s, x * m_s + y * m_c);
    }
    // The four corners are listed counter-clockwise when x0 < x1 and y0 < y1; rotation keeps that
    // order. Heights are fractions of size.z above the item's floor, and values above 1 are
    // allowed, so a part can rise over the stated height.
    void box(const QColor &c, double x0, double y0, double z0, double x1, double y1, double z1)
    {
        const QPolygonF poly(QVector<QPointF>{map(x0, y0), map(x1, y0), map(x1, y1), map(x0, y1)});
        m_mesh.prism(Piece::construction(c), poly, m_item.z + z0 * m_item.size.z(),
                     m_item.z + z1 * m_item.size.z());
    }
    // The radius is a fraction of the smaller of width and depth, so 0.5 fills a square footprint
    // and stays inside a long one.
    void cyl(const QColor &c, double fx, double fy, double fr, double z0, double z1, int seg = 8)
    {
        m_mesh.cylinder(Piece::construction(c), map(fx, fy), fr * std::min(m_item.size.x(), m_item.size.y()),
                        m_item.z + z0 * m_item.size.z(), m_item.z + z1 * m_item.size.z(), seg);
    }
    void cone(const QColor &c, double fx, double fy, double fr, double z0, double z1, int seg = 8)
    {
        m_mesh.cone(Piece::construction(c), map(fx, fy), fr * std::min(m_item.size.x(), m_item.size.y()),
                    m_item.z + z0 * m_item.size.z(), m_item.z + z1 * m_item.size.z(), seg);
    }

private:
    const Furniture::Item &m_item;
    MeshBuilder &m_mesh;
    // Identity rotation; the constructor always replaces these values.
    double m_c = 1, m_s = 0;
};

// An invalid colour (none given) falls back to the kind's default.
QColor pick(const Furniture::Item &item, const QColor &def)
{
    return item.color.isValid() ? item.color : def;
}

} // namespace

// Returns false without adding anything only for an unmatched kind. Every matched kind adds its
// parts and returns true. The named colours below are shared defaults and fixed part colours.
bool Furniture::build(const Item &item, MeshBuilder &mesh)
{
    Local l(item, mesh);
    const QString &k = item.kind;
    const QColor wood(0xa8, 0x7c, 0x55), darkWood(0x6e, 0x4e, 0x36), white(0xf6, 0xf6, 0xf4),
        metal(0x9a, 0xa0, 0xa6), black(0x30, 0x30, 0x34);
    // One full box with no detail, for kinds that only need their bulk.
    if (k == QLatin1String("block") || k == QLatin1String("wardrobe") || k == QLatin1String("cabinet")) {
        l.box(pick(item, QColor(0xe4, 0xdc, 0xd0)), -0.5, -0.5, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("sofa")) {
        const QColor c = pick(item, QColor(0x6a, 0x7f, 0x9b));
        l.box(c, -0.5, -0.5, 0, 0.5, 0.5, 0.5);
        // A backrest over the back 28% of the depth rises from seat height to the top. The two
        // arms cover the rest of the depth and reach 0.75.
        l.box(c.darker(112), -0.5, 0.22, 0.5, 0.5, 0.5, 1);
        l.box(c.darker(106), -0.5, -0.5, 0.5, -0.4, 0.22, 0.75);
        l.box(c.darker(106), 0.4, -0.5, 0.5, 0.5, 0.22, 0.75);
    } else if (k == QLatin1String("armchair")) {
        const QColor c = pick(item, QColor(0x8d, 0x6e, 0x63));
        l.box(c, -0.5, -0.5, 0, 0.5, 0.5, 0.5);
        l.box(c.darker(112), -0.5, 0.2, 0.5, 0.5, 0.5, 1);
        l.box(c.darker(106), -0.5, -0.5, 0.5, -0.32, 0.2, 0.72);
        l.box(c.darker(106), 0.32, -0.5, 0.5, 0.5, 0.2, 0.72);
    } else if (k == QLatin1String("bed")) {
        const QColor c = pick(item, QColor(0xdf, 0xe6, 0xf0));
        l.box(darkWood, -0.5, -0.5, 0, 0.5, 0.5, 0.35);
        l.box(c, -0.48, -0.48, 0.35, 0.48, 0.45, 0.55);
        // Two pillows, one on each side of the middle, lie at the back on top of the mattress. A
        // darker cover over the front part reaches just above the mattress.
        l.box(white, -0.42, 0.28, 0.55, -0.04, 0.44, 0.65);
        l.box(white, 0.04, 0.28, 0.55, 0.42, 0.44, 0.65);
        l.box(c.darker(125), -0.48, -0.48, 0.55, 0.48, 0.1, 0.6);
        // The headboard takes the back 5% of the depth and the full height, in dark wood whatever
        // the item's colour.
        l.box(darkWood, -0.5, 0.45, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("table") || k == QLatin1String("desk")) {
        const QColor c = pick(item, k == QLatin1String("desk") ? QColor(0xe8, 0xe4, 0xdc) : wood);
        l.box(c, -0.5, -0.5, 0.92, 0.5, 0.5, 1);
        l.box(c.darker(120), -0.48, -0.48, 0, -0.42, -0.42, 0.92);
        l.box(c.darker(120), 0.42, -0.48, 0, 0.48, -0.42, 0.92);
        l.box(c.darker(120), 0.42, 0.42, 0, 0.48, 0.48, 0.92);
        l.box(c.darker(120), -0.48, 0.42, 0, -0.42, 0.48, 0.92);
        // The screen rises to 1.45 of the height, so the desk's drawn top stands higher than its
        // size says.
        if (k == QLatin1String("desk"))
            l.box(black, -0.2, 0.3, 1, 0.2, 0.36, 1.45); // a screen
    } else if (k == QLatin1String("roundtable")) {
        const QColor c = pick(item, wood);
        l.cyl(c, 0, 0, 0.5, 0.92, 1, 12);
        l.cyl(c.darker(130), 0, 0, 0.08, 0, 0.92, 6);
    } else if (k == QLatin1String("chair")) {
        const QColor c = pick(item, darkWood);
        l.box(c, -0.5, -0.5, 0.45, 0.5, 0.5, 0.52);
        l.box(c, -0.5, 0.38, 0.52, 0.5, 0.5, 1);
        l.box(c.darker(120), -0.45, -0.45, 0, -0.35, -0.35, 0.45);
        l.box(c.darker(120), 0.35, -0.45, 0, 0.45, -0.35, 0.45);
        l.box(c.darker(120), 0.35, 0.35, 0, 0.45, 0.45, 0.45);
        l.box(c.darker(120), -0.45, 0.35, 0, -0.35, 0.45, 0.45);
    } else if (k == QLatin1String("counter")) {
        const QColor c = pick(item, white);
        l.box(c, -0.5, -0.5, 0, 0.5, 0.5, 0.95);
        l.box(QColor(0x5a, 0x5a, 0x5e), -0.5, -0.5, 0.95, 0.5, 0.5, 1);
    } else if (k == QLatin1String("stove")) {
        l.box(pick(item, white), -0.5, -0.5, 0, 0.5, 0.5, 0.95);
        l.box(black, -0.45, -0.45, 0.95, 0.45, 0.45, 1);
    } else if (k == QLatin1String("fridge")) {
        l.box(pick(item, QColor(0xdf, 0xe3, 0xe6)), -0.5, -0.5, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("tv")) {
        l.box(darkWood, -0.5, -0.5, 0, 0.5, 0.5, 0.3);
        l.box(pick(item, black), -0.4, -0.05, 0.3, 0.4, 0.05, 1);
    } else if (k == QLatin1String("bath")) {
        const QColor c = pick(item, white);
        l.box(c, -0.5, -0.5, 0, 0.5, 0.5, 1);
        l.box(QColor(0x9c, 0xcf, 0xe8), -0.42, -0.38, 1, 0.42, 0.38, 1.02);
    } else if (k == QLatin1String("shower")) {
        l.box(pick(item, QColor(0xe6, 0xee, 0xf2)), -0.5, -0.5, 0, 0.5, 0.5, 0.05);
        // A translucent glass panel (alpha 110) across the front, slightly outside the footprint,
        // standing over the tray.
        l.box(QColor(170, 205, 230, 110), -0.5, -0.52, 0, 0.5, -0.48, 1);
    } else if (k == QLatin1String("toilet")) {
        const QColor c = pick(item, white);
        l.box(c, -0.5, 0.2, 0, 0.5, 0.5, 1);
        // A round bowl in front of the cistern box.
        l.cyl(c, 0, -0.1, 0.45, 0, 0.55, 10);
    } else if (k == QLatin1String("sink")) {
        l.box(pick(item, white), -0.5, -0.5, 0, 0.5, 0.5, 1);
        l.box(QColor(0xb8, 0xc4, 0xcc), -0.35, -0.3, 1, 0.35, 0.3, 1.02);
    } else if (k == QLatin1String("washer")) {
        l.box(pick(item, white), -0.5, -0.5, 0, 0.5, 0.5, 1);
        // A drum centred on the front face, so half of it sticks out from the body.
        l.cyl(metal, 0, -0.5, 0.3, 0.35, 0.65, 10);
    } else if (k == QLatin1String("shelf")) {
        const QColor c = pick(item, wood);
        l.box(c, -0.5, -0.5, 0, 0.5, 0.5, 0.04);
        l.box(c, -0.5, -0.5, 0.32, 0.5, 0.5, 0.36);
        l.box(c, -0.5, -0.5, 0.64, 0.5, 0.5, 0.68);
        l.box(c, -0.5, -0.5, 0.96, 0.5, 0.5, 1);
        l.box(c.darker(115), -0.5, -0.5, 0, -0.45, 0.5, 1);
        l.box(c.darker(115), 0.45, -0.5, 0, 0.5, 0.5, 1);
        l.box(c.darker(115), -0.5, 0.45, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("rug")) {
        l.box(pick(item, QColor(0xb5, 0x5d, 0x4c)), -0.5, -0.5, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("plant")) {
        l.cyl(QColor(0xb0, 0x6a, 0x44), 0, 0, 0.3, 0, 0.3, 8);
        l.cone(pick(item, QColor(0x4c, 0x8c, 0x3c)), 0, 0, 0.5, 0.25, 1, 8);
    } else if (k == QLatin1String("car")) {
        const QColor c = pick(item, QColor(0x3b, 0x5b, 0x8c));
        l.box(c, -0.5, -0.5, 0.15, 0.5, 0.5, 0.55);
        l.box(c.lighter(115), -0.42, -0.25, 0.55, 0.42, 0.3, 1);
        // A light blue windscreen on the cabin's front face, slightly wider than the cabin. Two
        // black axle blocks, one at the front and one at the back, stand slightly out on each
        // side.
        l.box(QColor(170, 205, 230), -0.43, -0.28, 0.6, 0.43, -0.25, 0.95);
        l.box(black, -0.52, -0.38, 0, 0.52, -0.22, 0.2);
        l.box(black, -0.52, 0.25, 0, 0.52, 0.4, 0.2);
    } else if (k == QLatin1String("lounger")) {
        const QColor c = pick(item, white);
        l.box(c, -0.5, -0.5, 0.2, 0.5, 0.3, 0.45);
        l.box(c, -0.5, 0.3, 0.2, 0.5, 0.5, 1);
    } else if (k == QLatin1String("piano")) {
        l.box(pick(item, black), -0.5, -0.5, 0, 0.5, 0.5, 1);
        // The keyboard sticks out 12% of the depth in front of the body.
        l.box(white, -0.45, -0.62, 0.62, 0.45, -0.5, 0.66);
    } else if (k == QLatin1String("stairs")) {
        const QColor c = pick(item, QColor(0xb9, 0xa8, 0x92));
        // Eight solid steps rise from front to back. Step i covers depth -0.5 + i/8 to -0.5 +
        // (i+1)/8 and reaches height (i+1)/8, so step 0 is 1/8 high and step 7 reaches the full
        // height at the back.
        const int steps = 8;
        for (int i = 0; i < steps; ++i)
            l.box(c, -0.5, -0.5 + double(i) / steps, 0, 0.5, -0.5 + double(i + 1) / steps,
                  double(i + 1) / steps);
    } else if (k == QLatin1String("lamp")) {
        l.cyl(metal, 0, 0, 0.08, 0, 0.9, 6);
        l.cone(pick(item, QColor(0xf3, 0xe3, 0xb0)), 0, 0, 0.5, 0.75, 1, 8);
    } else if (k == QLatin1String("hedge")) {
        l.box(pick(item, QColor(0x3f, 0x7a, 0x35)), -0.5, -0.5, 0, 0.5, 0.5, 1);
    } else if (k == QLatin1String("water")) {
        l.box(pick(item, QColor(0x4f, 0xa9, 0xd8)), -0.5, -0.5, 0, 0.5, 0.5, 1);
    } else {
        return false;
    }
    return true;
}

void Furniture::tree(MeshBuilder &mesh, const QPointF &at, double r, double z, int seed)
{
    const QColor trunk(0x6b, 0x4c, 0x33);
    // A seed below zero leaves a remainder of -1 or -2, which matches neither of the first two
    // cases and so gets the third shade.
    const QColor leaves = (seed % 3 == 0)   ? QColor(0x4a, 0x86, 0x3a)
                          : (seed % 3 == 1) ? QColor(0x3d, 0x75, 0x33)
                                            : QColor(0x5a, 0x94, 0x40);
    // The trunk reaches 1.2r. The lower cone spans 0.8r to 2.4r and the narrower, darker upper
    // cone spans 1.6r to 3.0r, so the parts overlap with no gaps.
    mesh.cylinder(Piece::construction(trunk), at, r * 0.12, z, z + r * 1.2, 6);
    mesh.cone(Piece::construction(leaves), at, r, z + r * 0.8, z + r * 2.4, 8);
    mesh.cone(Piece::construction(leaves.darker(108)), at, r * 0.75, z + r * 1.6, z + r * 3.0, 8);
}

} // namespace Vrel::Glent::Tools::Building
