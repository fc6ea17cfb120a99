// One storey's geometry: the floors with their slab and navigation surfaces, the walls the planner
// lays along the room outlines, the doors and windows cut into them, and the facade surfaces that
// lead from the site to the storey. Then the furniture and equipment of each room.
#include "Compiler.h"

#include "DescriptionValues.h"

#include <cmath>

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;
using Piece = MeshBuilder::Piece;

void Compiler::buildStorey(Storey &s)
{
    s.mesh = std::make_shared<MeshBuilder>(s.model);
    QVector<QPolygonF> polys;
    QVector<WallPlanner::Opening> openings;
    for (int i = 0; i < s.rooms.size(); ++i) {
        Room &room = m_rooms[s.rooms[i]];
        polys.append(room.poly);
        layFloor(s, room);
        readOpenings(room, i, "doors", false, openings);
        readOpenings(room, i, "windows", true, openings);
    }
    WallPlanner planner(m_outer, m_inner);
    planner.plan(polys, openings);
    buildWalls(s, planner);
    buildOpenings(s, planner);
    linkNeighbours(s, planner);
    fillRooms(s);
}

// The floor, the slab's underside and the room's navigation surface.
void Compiler::layFloor(const Storey &s, const Room &room)
{
    MeshBuilder &mesh = *s.mesh;
    const double z0 = s.elevation;
    mesh.polygon(Piece::construction(room.floor), room.poly, z0);
    mesh.polygon(Piece::construction(m_slabColor), room.poly, z0 - s.slab, false);
    mesh.polygon(Piece::nav(room.location), room.poly, z0 + 1);
}

// Doors and windows as [edge, offset, width, sill?, top?] on the room's outline. A window's tag
// finds its room and its place in the room's window list again once the planner has cut it.
void Compiler::readOpenings(Room &room, int roomIndex, const char *name, bool window,
                            QVector<WallPlanner::Opening> &openings)
{
    const QJsonArray list = room.json.value(QLatin1String(name)).toArray();
    for (int k = 0; k < list.size(); ++k) {
        const QString where = room.where + QStringLiteral(".%1[%2]").arg(QLatin1String(name)).arg(k);
        const QJsonArray a = list[k].toArray();
        if (a.size() < 3)
            fail(where, QStringLiteral("[edge, offset, width] is required"));
        WallPlanner::Opening o;
        o.room = roomIndex;
        o.edge = int(num(a[0], where + "[0]"));
        if (o.edge < 0 || o.edge >= room.poly.size())
            fail(where, QStringLiteral("edge %1 does not exist").arg(o.edge));
        o.offset = num(a[1], where + "[1]");
        o.width = num(a[2], where + "[2]");
        o.window = window;
        o.sill = window ? num(a.size() > 3 ? a[3] : QJsonValue(), where + "[3]", 90) : 0;
        o.top = num(a.size() > 4 ? a[4] : QJsonValue(), where + "[4]", window ? 230 : 212);
        const QPointF e = room.poly[(o.edge + 1) % room.poly.size()] - room.poly[o.edge];
        if (o.offset - o.width / 2 < 0 || o.offset + o.width / 2 > std::hypot(e.x(), e.y()) + 0.5)
            fail(where, QStringLiteral("the opening does not fit on its edge"));
        o.tag = window ? room.windows.size() + 1000 * (roomIndex + 1) : -1;
        if (window)
            room.windows.append(Window{});
        openings.append(o);
    }
}

void Compiler::buildWalls(const Storey &s, const WallPlanner &planner)
{
    MeshBuilder &mesh = *s.mesh;
    const double z0 = s.elevation, zTop = s.elevation + s.wallHeight;
    for (const WallPlanner::Wall &w : planner.walls()) {
        mesh.wallBox(Piece::construction(w.outer ? m_outerColor : m_wallColor), w.a, w.b, w.thickness, z0,
                     zTop);
        if (w.outer) { // the slab's edge below, and the facade, which leads to the storey from the site
            const QPointF e = w.outward * (w.thickness / 2);
            mesh.upright(Piece::construction(m_outerColor.darker(108)), w.a + e, w.b + e, z0 - s.slab, z0,
                         w.outward);
            const QPointF o = w.outward * (w.thickness / 2 + 1);
            mesh.upright(Piece::nav(s.location), w.a + o, w.b + o, z0 - s.slab, zTop, w.outward);
        }
    }
}

// The wall above each opening, and for windows the parapet, the sill and the glass; the window's
// place is kept in its room for blinds, curtains, shutters and contacts.
void Compiler::buildOpenings(const Storey &s, const WallPlanner &planner)
{
    MeshBuilder &mesh = *s.mesh;
    const double z0 = s.elevation, zTop = s.elevation + s.wallHeight;
    const QColor glass(170, 205, 230, 90), frame(0xfa, 0xfa, 0xf7);
    for (const WallPlanner::Gap &g : planner.gaps()) {
        const QColor wall = g.outer ? m_outerColor : m_wallColor;
        const double top = z0 + g.opening.top;
        if (top < zTop - 1)
            mesh.wallBox(Piece::construction(wall), g.a, g.b, g.thickness, top, zTop, false);
        if (g.outer) {
            const QPointF o = -g.inward * (g.thickness / 2 + 1);
            mesh.upright(Piece::nav(s.location), g.a + o, g.b + o, z0 - s.slab, zTop, -g.inward);
        }
        if (!g.opening.window)
            continue;
        const double sill = z0 + g.opening.sill;
        mesh.wallBox(Piece::construction(wall), g.a, g.b, g.thickness, z0, sill, false);
        if (g.outer) {
            const QPointF e = -g.inward * (g.thickness / 2);
            mesh.upright(Piece::construction(m_outerColor.darker(108)), g.a + e, g.b + e, z0 - s.slab, z0,
                         -g.inward);
        }
        mesh.wallBox(Piece::construction(frame), g.a, g.b, g.thickness + 2, sill - 3, sill, false);
        mesh.wallBox(Piece::construction(glass), g.a, g.b, 2, sill, top, false);
        const int ri = g.opening.tag / 1000 - 1, wi = g.opening.tag % 1000;
        Room &room = m_rooms[s.rooms[ri]];
        room.windows[wi] = {g.a, g.b, g.inward, g.thickness, sill, top};
    }
}

void Compiler::linkNeighbours(const Storey &s, const WallPlanner &planner)
{
    for (const auto &pair : planner.neighbours()) {
        m_rooms[s.rooms[pair.first]].neighbours.append(s.rooms[pair.second]);
        m_rooms[s.rooms[pair.second]].neighbours.append(s.rooms[pair.first]);
    }
}

void Compiler::fillRooms(Storey &s)
{
    const double z0 = s.elevation, zTop = s.elevation + s.wallHeight;
    for (int i = 0; i < s.rooms.size(); ++i) {
        Room &room = m_rooms[s.rooms[i]];
        buildFurniture(room.json.value(QStringLiteral("furniture")).toArray(), room.where + ".furniture",
                       *s.mesh, z0, room.poly);
        placeEquipment(room.json.value(QStringLiteral("equipment")).toArray(), room.where + ".equipment",
                       Place{*s.mesh, z0, zTop, &room, room.controls});
        s.controls += room.controls;
    }
}

} // namespace Vrel::Glent::Tools::Building
