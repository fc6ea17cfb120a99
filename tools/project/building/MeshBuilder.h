#pragma once

// Collects triangles into one model: coloured constructions, named control surfaces and navigation
// surfaces. Triangles are kept per piece and laid out piece by piece in finish(), so every piece is
// one contiguous range of the index list, as the project file wants it.

#include "Output.h"

#include <QMap>
#include <QPolygonF>
#include <QVector3D>

namespace Vrel::Glent::Tools::Building {

class MeshBuilder
{
public:
    struct Piece
    {
        enum Kind { Construction = 0, Surface = 1, Nav = 2 };
        Kind kind = Construction;
        QRgb color = 0; // construction colour (with alpha)
        int id = 0;     // control or target location
        QString role;   // surface name
        bool operator<(const Piece &o) const;
        static Piece construction(const QColor &c) { return {Construction, c.rgba(), 0, {}}; }
        static Piece surface(int controlId, const QString &role) { return {Surface, 0, controlId, role}; }
        static Piece nav(int target) { return {Nav, 0, target, {}}; }
    };

    explicit MeshBuilder(int modelId);

    void triangle(const Piece &p, const QVector3D &a, const QVector3D &b, const QVector3D &c);
    // A planar quad a-b-c-d, counter-clockwise seen from the side its normal points to.
    void quad(const Piece &p, const QVector3D &a, const QVector3D &b, const QVector3D &c, const QVector3D &d);
    // Upright rectangle over the segment a-b between z0 and z1, facing the given side.
    void upright(const Piece &p, const QPointF &a, const QPointF &b, double z0, double z1,
                 const QPointF &facing);
    // Horizontal polygon at height z, facing up (or down).
    void polygon(const Piece &p, const QPolygonF &poly, double z, bool up = true);
    // Vertical extrusion of a polygon between z0 and z1: top and sides (bottom only when asked).
    void prism(const Piece &p, const QPolygonF &poly, double z0, double z1, bool bottom = false);
    // A box along the segment a-b, thickness wide, between z0 and z1 (top, sides, ends).
    void wallBox(const Piece &p, const QPointF &a, const QPointF &b, double thickness, double z0, double z1,
                 bool ends = true);
    void box(const Piece &p, const QVector3D &min, const QVector3D &max);
    void disc(const Piece &p, const QPointF &c, double r, double z, int segments = 16);
    void ring(const Piece &p, const QPointF &c, double r0, double r1, double z, int segments = 16);
    void sector(const Piece &p, const QPointF &apex, double dirDeg, double spreadDeg, double r, double z,
                int segments = 8);
    void cylinder(const Piece &p, const QPointF &c, double r, double z0, double z1, int segments = 8);
    void cone(const Piece &p, const QPointF &c, double r, double z0, double z1, int segments = 8);
    // Open pyramid from apex to a rectangle around base centre, perpendicular to apex->base.
    void beam(const Piece &p, const QVector3D &apex, const QVector3D &base, double halfWidth,
              double halfHeight);
    void label(int controlId, const QVector3D &pos);

    int triangleCount() const;
    OutModel finish();

    static QPolygonF circle(const QPointF &c, double r, int segments);

private:
    int addVertex(const QVector3D &p, const QVector3D &n);

    OutModel m_model;
    QMap<Piece, QVector<unsigned>> m_pieces;
};

} // namespace Vrel::Glent::Tools::Building
