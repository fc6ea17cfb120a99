#pragma once

// Turns the room outlines of one storey into walls: every room edge lies on a wall line; where two
// rooms share an edge the wall is an inner wall, where only one room has it an outer wall. Shared
// stretches are built once. Doors and windows cut openings into the wall they sit on.

#include <QPointF>
#include <QPolygonF>
#include <QVector>

namespace Vrel::Glent::Tools::Building {

class WallPlanner
{
public:
    struct Opening
    {
        int room = 0;
        int edge = 0;
        double offset = 0; // from the edge's first corner to the opening's middle
        double width = 0;
        bool window = false;
        double sill = 0;  // above the floor
        double top = 210; // above the floor
        int tag = 0;      // caller's number for the opening
    };
    struct Wall
    {
        QPointF a, b;
        double thickness = 0;
        bool outer = false;
        QPointF outward; // unit normal pointing outside (outer walls)
    };
    struct Gap
    {
        QPointF a, b; // the opening's two sides on the wall's middle line
        double thickness = 0;
        bool outer = false;
        Opening opening;
        QPointF inward; // unit normal pointing into the room that declared the opening
    };

    WallPlanner(double outerThickness, double innerThickness);
    // Rooms must be counter-clockwise.
    void plan(const QVector<QPolygonF> &rooms, const QVector<Opening> &openings);

    const QVector<Wall> &walls() const { return m_walls; }
    const QVector<Gap> &gaps() const { return m_gaps; }
    // Pairs of room indices that share a stretch of wall at least minLength long.
    QVector<QPair<int, int>> neighbours(double minLength = 60) const { return filterNeighbours(minLength); }

private:
    QVector<QPair<int, int>> filterNeighbours(double minLength) const;

    double m_outer, m_inner;
    QVector<Wall> m_walls;
    QVector<Gap> m_gaps;
    QVector<QPair<QPair<int, int>, double>> m_shared;
};

} // namespace Vrel::Glent::Tools::Building
