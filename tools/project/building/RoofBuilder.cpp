// The roof over the top storey: flat slabs over its rooms, or a gable or hip roof over its
// footprint with the outer walls and the overhang.
#include "Compiler.h"

#include "DescriptionValues.h"

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;
using Piece = MeshBuilder::Piece;

namespace {

// A ridge along x (or y) at height z + h, two slopes, and at the ends two gable triangles in the
// facade colour or, for a hip roof, two more slopes; the eaves rectangle closes it from below.
void buildPitchedRoof(MeshBuilder &mesh, const QRectF &f, double z, double h, bool hipped, bool alongX,
                      const QColor &c, const QColor &gableColor)
{
    const double hip = hipped ? (alongX ? f.height() / 2 : f.width() / 2) : 0;
    const QVector3D p00(float(f.left()), float(f.top()), float(z)),
        p10(float(f.right()), float(f.top()), float(z)), p11(float(f.right()), float(f.bottom()), float(z)),
        p01(float(f.left()), float(f.bottom()), float(z));
    const float zr = float(z + h);
    const QColor ends = hip > 0 ? c : gableColor;
    if (alongX) {
        const float yc = float(f.center().y());
        const QVector3D r0(float(f.left() + hip), yc, zr), r1(float(f.right() - hip), yc, zr);
        mesh.quad(Piece::construction(c), p00, p10, r1, r0);
        mesh.quad(Piece::construction(c), p11, p01, r0, r1);
        mesh.triangle(Piece::construction(ends), p01, p00, r0);
        mesh.triangle(Piece::construction(ends), p10, p11, r1);
    } else {
        const float xc = float(f.center().x());
        const QVector3D r0(xc, float(f.top() + hip), zr), r1(xc, float(f.bottom() - hip), zr);
        mesh.quad(Piece::construction(c), p10, p11, r1, r0);
        mesh.quad(Piece::construction(c), p01, p00, r0, r1);
        mesh.triangle(Piece::construction(ends), p00, p10, r0);
        mesh.triangle(Piece::construction(ends), p11, p01, r1);
    }
    mesh.polygon(Piece::construction(c.darker(130)), QPolygonF(f), z, false);
}

} // namespace

void Compiler::buildRoof()
{
    const QJsonObject roof =
        m_d.value(QStringLiteral("site")).toObject().value(QStringLiteral("roof")).toObject();
    MeshBuilder mesh(RoofModel);
    const Storey &top = m_storeys.last();
    const double z = top.elevation + top.wallHeight;
    const QString kind = text(roof.value(QStringLiteral("kind")), "site.roof.kind", QStringLiteral("flat"));
    const QColor c = color(roof.value(QStringLiteral("color")), "site.roof.color", QColor(0x9c, 0x4a, 0x35));
    const double over = num(roof.value(QStringLiteral("overhang")), "site.roof.overhang", 40);
    const double h = num(roof.value(QStringLiteral("height")), "site.roof.height", 250);
    const QRectF f = top.footprint.adjusted(-m_outer / 2 - over, -m_outer / 2 - over, m_outer / 2 + over,
                                            m_outer / 2 + over);
    if (kind == QLatin1String("gable") || kind == QLatin1String("hip")) {
        const bool alongX = text(roof.value(QStringLiteral("axis")), "site.roof.axis", QStringLiteral("x")) ==
                            QLatin1String("x");
        buildPitchedRoof(mesh, f, z, h, kind == QLatin1String("hip"), alongX, c, m_outerColor);
    } else {
        for (int ri : top.rooms)
            mesh.prism(Piece::construction(c), m_rooms[ri].poly, z, z + 25, true);
    }
    m_p.models.append(mesh.finish());
}

} // namespace Vrel::Glent::Tools::Building
