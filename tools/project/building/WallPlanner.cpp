/*
 * Collects every room edge onto the infinite line it lies on, keyed by rounded direction and
 * offset. Each line is then cut at every span end, and each piece is classed by how many spans
 * cover it. One span makes it an outer piece; two or more make it inner, and the shared length is
 * recorded per room pair. Touching pieces of the same kind merge into runs, and the openings on
 * the line are cut out of each run, giving walls and gaps. plan clears all earlier results first,
 * and neighbours only reads the shared lengths that the last plan call stored.
 */
#include "WallPlanner.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Vrel::Glent::Tools::Building {

namespace {

// One room edge on its line: t0..t1 is its extent along the line, and inward is the edge's left
// normal, which points into the room when the room is counter-clockwise.
struct Span
{
    double t0, t1;
    int room, edge;
    QPointF inward;
    bool forward;  // edge runs along the line direction
    double tStart; // t of the edge's first corner
};

// origin is the point of the line closest to the plan's origin (nrm * c), so t measures distance
// from there along u.
struct Line
{
    QPointF origin, u;
    std::vector<Span> spans;
};

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

WallPlanner::WallPlanner(double outerThickness, double innerThickness)
    : m_outer(outerThickness), m_inner(innerThickness)
{
}

void WallPlanner::plan(const QVector<QPolygonF> &rooms, const QVector<Opening> &openings)
{
    m_walls.clear();
    m_gaps.clear();
    m_shared.clear();
    QMap<QPair<qint64, qint64>, Line> lines;
    QMap<QPair<int, int>, QPair<qint64, qint64>> edgeLine;

    for (int r = 0; r < rooms.size(); ++r) {
        const QPolygonF &poly = rooms[r];
        for (int e = 0, n = poly.size(); e < n; ++e) {
            const QPointF a = poly[e], b = poly[(e + 1) % n];
            const QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            // Edges shorter than 1 are dropped, so a repeated corner never divides by a near-zero
            // length.
            if (len < 1)
                continue;
            QPointF u = d / len;
            bool forward = true;
            // Turns the direction to point into +x, or +y when vertical, so the two rooms' edges
            // on a shared wall, which run opposite ways, get the same u and key; e.g. (0,-1)
            // becomes (0,1) with forward false.
            if (u.x() < -1e-6 || (std::abs(u.x()) <= 1e-6 && u.y() < 0)) {
                u = -u;
                forward = false;
            }
            const QPointF nrm(-u.y(), u.x());
            const double c = dot(nrm, a);
            // The angle is rounded to 1/2000 radian and the offset to half a unit, e.g. c = 100.2
            // gives 200. Edges whose values round differently end up on separate lines.
            const QPair<qint64, qint64> key(qRound64(std::atan2(u.y(), u.x()) * 2000), qRound64(c * 2));
            Line &line = lines[key];
            // Only the first span on a line sets origin and u; later spans with the same key are
            // measured against them.
            if (line.spans.empty()) {
                line.origin = nrm * c;
                line.u = u;
            }
            const double ta = dot(u, a - line.origin), tb = dot(u, b - line.origin);
            const QPointF dn = d / len;
            line.spans.push_back(
                {std::min(ta, tb), std::max(ta, tb), r, e, QPointF(-dn.y(), dn.x()), forward, ta});
            edgeLine[{r, e}] = key;
        }
    }

    for (auto it = lines.begin(); it != lines.end(); ++it) {
        const Line &line = it.value();
        QVector<double> cuts;
        for (const Span &s : line.spans)
            cuts << s.t0 << s.t1;
        // std::unique drops each cut within 0.5 of the last kept cut, so nearly equal corners give
        // one cut and no sliver piece.
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(
            std::unique(cuts.begin(), cuts.end(), [](double x, double y) { return std::abs(x - y) < 0.5; }),
            cuts.end());

        // Elementary pieces with their cover; then runs of equal kind.
        struct Run
        {
            double s, e;
            bool outer;
            QPointF outward;
        };
        QVector<Run> runs;
        // Each piece is classed by its midpoint. Pieces that no span covers, such as the space
        // between two separate rooms on one line, make no wall.
        for (int i = 0; i + 1 < cuts.size(); ++i) {
            const double s = cuts[i], e = cuts[i + 1], m = (s + e) / 2;
            QVector<const Span *> cover;
            for (const Span &sp : line.spans)
                if (sp.t0 <= m && m <= sp.t1)
                    cover.append(&sp);
            if (cover.isEmpty())
                continue;
            const bool outer = cover.size() == 1;
            const QPointF outward = outer ? -cover[0]->inward : QPointF();
            // Only the first two covering spans name the room pair, and overlap within one room
            // records nothing.
            if (cover.size() >= 2) {
                const int ra = std::min(cover[0]->room, cover[1]->room),
                          rb = std::max(cover[0]->room, cover[1]->room);
                if (ra != rb)
                    m_shared.append({{ra, rb}, e - s});
            }
            // A piece extends the previous run only if it touches it, is of the same kind and, for
            // outer runs, faces the same side (dot > 0.5). This keeps outer stretches facing
            // opposite ways apart.
            if (!runs.isEmpty() && std::abs(runs.last().e - s) < 0.5 && runs.last().outer == outer &&
                (!outer || dot(runs.last().outward, outward) > 0.5))
                runs.last().e = e;
            else
                runs.append({s, e, outer, outward});
        }

        // Openings on this line, as intervals of t.
        QVector<QPair<QPair<double, double>, Opening>> cuts2;
        QVector<QPointF> inwards;
        for (const Opening &o : openings) {
            // value() returns a default key for an unknown edge, so contains() keeps such openings
            // off a line whose key happens to equal it.
            if (edgeLine.value({o.room, o.edge}) != it.key() || !edgeLine.contains({o.room, o.edge}))
                continue;
            for (const Span &sp : line.spans) {
                if (sp.room != o.room || sp.edge != o.edge)
                    continue;
                // The offset counts from the edge's first corner, so t falls with it when the edge
                // runs against u: tStart 300, offset 90, forward false gives tc 210, and width 80
                // gives 170..250.
                const double tc = sp.tStart + (sp.forward ? o.offset : -o.offset);
                cuts2.append({{tc - o.width / 2, tc + o.width / 2}, o});
                inwards.append(sp.inward);
            }
        }

        auto point = [&line](double t) { return line.origin + line.u * t; };
        for (const Run &run : runs) {
            const double thick = run.outer ? m_outer : m_inner;
            // Each run grows by half its own thickness at both ends, e.g. an outer thickness of 24
            // turns 0..400 into -12..412.
            const double ext = run.outer ? m_outer / 2 : m_inner / 2;
            double s = run.s - ext;
            const double e = run.e + ext;
            QVector<int> order;
            // Openings that overlap the run's own extent are taken in order of start and clipped
            // to that extent. Wall pieces of 0.5 or less between them are not emitted. s only
            // moves forward, so overlapping openings never make a wall run backwards.
            for (int k = 0; k < cuts2.size(); ++k)
                if (cuts2[k].first.second > run.s && cuts2[k].first.first < run.e)
                    order.append(k);
            std::sort(order.begin(), order.end(),
                      [&cuts2](int x, int y) { return cuts2[x].first.first < cuts2[y].first.first; });
            for (int k : order) {
                const double g0 = std::max(cuts2[k].first.first, run.s),
                             g1 = std::min(cuts2[k].first.second, run.e);
                if (g0 > s + 0.5)
                    m_walls.append({point(s), point(g0), thick, run.outer, run.outward});
                m_gaps.append({point(g0), point(g1), thick, run.outer, cuts2[k].second, inwards[k]});
                s = std::max(s, g1);
            }
            if (e > s + 0.5)
                m_walls.append({point(s), point(e), thick, run.outer, run.outward});
        }
    }
}

// Sums each pair's shared lengths over all lines. The pairs come out in ascending key order, low
// room index first.
QVector<QPair<int, int>> WallPlanner::filterNeighbours(double minLength) const
{
    QMap<QPair<int, int>, double> total;
    for (const auto &s : m_shared)
        total[s.first] += s.second;
    QVector<QPair<int, int>> out;
    for (auto it = total.cbegin(); it != total.cend(); ++it)
        if (it.value() >= minLength)
            out.append(it.key());
    return out;
}

} // namespace Vrel::Glent::Tools::Building
