/*
 * Renders one view of a loaded project into a QImage in software. render() finds the location and
 * its arrangement, builds a perspective camera, and passes the construction and control-surface
 * ranges of each visible model to collect(). collect() culls back faces, shades each triangle and
 * hands it to emitFlat() or emitTri(), which split and project it into Tri records. render() sorts
 * these far to near, paints them over a sky gradient and adds a caption. Errors come back in
 * Result in place of a picture.
 */
#include "Preview.h"

#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QMatrix4x4>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Tools::Building {

namespace {

// A projected triangle: screen corners, a depth (clip-space w, larger is farther) for the sort,
// and its shaded colour.
struct Tri
{
    QPointF p[3];
    float depth;
    QColor color;
};

namespace P = Logic::Project;

// Linear search; a missing id gives nullptr, which callers skip like a hidden placement.
const P::Model *findModel(const P::Data &p, int id)
{
    for (const auto &m : p.models)
        if (m->id == id)
            return m.get();
    return nullptr;
}

QVector3D vec(const P::Vec3 &v)
{
    return QVector3D(float(v.x), float(v.y), float(v.z));
}

// How a control surface looks in the picture, by object type and surface name; invalid: not drawn.
QColor surfaceColor(const QString &type, const QString &role)
{
    if (type.endsWith(QLatin1String("Light"))) {
        if (role == QLatin1String("S"))
            return type == QLatin1String("RgbLight") ? QColor(255, 240, 200, 140) : QColor(255, 214, 90, 120);
        if (role == QLatin1String("R"))
            return QColor(120, 90, 255, 170);
        return {};
    }
    if (type == QLatin1String("FireSensor"))
        return QColor(230, 60, 40, 110);
    if (type == QLatin1String("LeakageSensor"))
        return QColor(40, 120, 230, 120);
    if (type == QLatin1String("IntruderSensor"))
        return QColor(230, 70, 70, 70);
    if (type == QLatin1String("Blind") || type == QLatin1String("Curtain") ||
        type == QLatin1String("Shutter")) {
        if (role == QLatin1String("F"))
            return QColor(80, 86, 96);
        if (role == QLatin1String("R"))
            return type == QLatin1String("Curtain") ? QColor(190, 150, 120, 150) : QColor(120, 126, 136, 150);
        return {};
    }
    // Camera and door phone roles other than F and Z fall through to the invalid colour, as does
    // any unknown type. That includes the empty type that types.value() gives for a control with
    // no equipment record.
    if (type == QLatin1String("Camera") || type == QLatin1String("DoorPhone")) {
        if (role == QLatin1String("F"))
            return QColor(40, 44, 52);
        if (role == QLatin1String("Z"))
            return QColor(255, 230, 120, 70);
    }
    return {};
}

// Large triangles are cut into smaller ones so that sorting by depth paints them in a sound order.
void emitTri(QVector<Tri> &out, const QVector3D *p, const QColor &c, const QMatrix4x4 &mvp, const QSize &size,
             int level)
{
    const float longest = std::max({(p[1] - p[0]).length(), (p[2] - p[1]).length(), (p[0] - p[2]).length()});
    // A triangle is split at its edge midpoints into four until its longest edge is at most 50, or
    // level 7 is reached. An edge of 200 becomes 100, then 50, giving 16 pieces.
    if (longest > 50.0f && level < 7) {
        const QVector3D m01 = (p[0] + p[1]) / 2, m12 = (p[1] + p[2]) / 2, m20 = (p[2] + p[0]) / 2;
        const QVector3D parts[4][3] = {{p[0], m01, m20}, {m01, p[1], m12}, {m20, m12, p[2]}, {m01, m12, m20}};
        for (const auto &part : parts)
            emitTri(out, part, c, mvp, size, level + 1);
        return;
    }
    Tri t;
    float depth = 0;
    for (int k = 0; k < 3; ++k) {
        const QVector4D q = mvp * QVector4D(p[k], 1.0f);
        // w is the distance in front of the eye. One corner nearer than the near plane of 10 drops
        // the whole piece, because dividing by a small or negative w would fling it across the
        // screen.
        if (q.w() < 10.0f)
            return;
        // Normalised x and y in -1..1 become pixels, with y flipped because image rows grow
        // downwards.
        t.p[k] =
            QPointF((q.x() / q.w() + 1) / 2 * size.width(), (1 - (q.y() / q.w() + 1) / 2) * size.height());
        depth += q.w() / 3;
    }
    t.depth = depth;
    t.color = c;
    out.append(t);
}

// Horizontal triangles are cut along a fixed grid, and every piece is sorted by the depth of its grid
// cell's centre at its own height: a rug, a light zone or a path then always lands on the floor or the
// lawn below it, whatever the shapes of the two.
void emitFlat(QVector<Tri> &out, const QVector3D *p, const QColor &c, const QMatrix4x4 &mvp,
              const QSize &size)
{
    const float cell = 30.0f;
    // Only p[0]'s height is used, since only faces with a nearly vertical normal come here.
    const float z = p[0].z();
    // Cells align to multiples of 30. For example, x from 45 to 100 visits the cells starting at
    // 30, 60 and 90.
    const float x0 = std::floor(std::min({p[0].x(), p[1].x(), p[2].x()}) / cell) * cell;
    const float y0 = std::floor(std::min({p[0].y(), p[1].y(), p[2].y()}) / cell) * cell;
    const float x1 = std::max({p[0].x(), p[1].x(), p[2].x()}), y1 = std::max({p[0].y(), p[1].y(), p[2].y()});
    const QPolygonF tri(QVector<QPointF>{QPointF(p[0].x(), p[0].y()), QPointF(p[1].x(), p[1].y()),
                                         QPointF(p[2].x(), p[2].y())});
    for (float cx = x0; cx < x1; cx += cell)
        for (float cy = y0; cy < y1; cy += cell) {
            const QRectF r(cx, cy, cell, cell);
            // Sutherland-Hodgman against the cell's four sides.
            QPolygonF poly = tri;
            for (int side = 0; side < 4 && poly.size() >= 3; ++side) {
                auto inside = [&](const QPointF &q) {
                    switch (side) {
                    case 0:
                        return q.x() >= r.left();
                    case 1:
                        return q.x() <= r.right();
                    case 2:
                        return q.y() >= r.top();
                    default:
                        return q.y() <= r.bottom();
                    }
                };
                // cut is only called for an edge whose ends lie on opposite sides of the boundary,
                // so its denominator is not zero.
                auto cut = [&](const QPointF &a, const QPointF &b) {
                    double t;
                    switch (side) {
                    case 0:
                        t = (r.left() - a.x()) / (b.x() - a.x());
                        break;
                    case 1:
                        t = (r.right() - a.x()) / (b.x() - a.x());
                        break;
                    case 2:
                        t = (r.top() - a.y()) / (b.y() - a.y());
                        break;
                    default:
                        t = (r.bottom() - a.y()) / (b.y() - a.y());
                        break;
                    }
                    return a + (b - a) * t;
                };
                QPolygonF next;
                for (int i = 0; i < poly.size(); ++i) {
                    const QPointF &a = poly[i], &b = poly[(i + 1) % poly.size()];
                    if (inside(a)) {
                        next << a;
                        if (!inside(b))
                            next << cut(a, b);
                    } else if (inside(b)) {
                        next << cut(a, b);
                    }
                }
                poly = next;
            }
            // A triangle that misses this cell clips to fewer than three corners and adds nothing.
            if (poly.size() < 3)
                continue;
            // Every piece in a cell takes the depth of the cell centre at this height. Of two flat
            // surfaces over one cell, the higher one is nearer a camera looking down, so it sorts
            // later and is painted on top.
            const QVector4D cq = mvp * QVector4D(float(r.center().x()), float(r.center().y()), z, 1.0f);
            // The clipped polygon is convex, so a fan from its first corner triangulates it.
            for (int i = 1; i + 1 < poly.size(); ++i) {
                Tri t;
                bool ok = true;
                const QPointF q3[3] = {poly[0], poly[i], poly[i + 1]};
                for (int k = 0; k < 3; ++k) {
                    const QVector4D q = mvp * QVector4D(float(q3[k].x()), float(q3[k].y()), z, 1.0f);
                    // Unlike in emitTri, only this piece is lost when a corner is nearer than the
                    // near plane.
                    if (q.w() < 10.0f)
                        ok = false;
                    t.p[k] = QPointF((q.x() / q.w() + 1) / 2 * size.width(),
                                     (1 - (q.y() / q.w() + 1) / 2) * size.height());
                }
                if (!ok)
                    continue;
                t.depth = cq.w();
                t.color = c;
                out.append(t);
            }
        }
}

void collect(QVector<Tri> &out, const P::Model &m, int start, int count, const QColor &c,
             const QMatrix4x4 &mvp, const QVector3D &eye, const QVector3D &light, const QSize &size)
{
    // An invalid colour from surfaceColor, or a fully transparent one, means the range is not
    // drawn.
    if (!c.isValid() || c.alpha() == 0)
        return;
    // The range is clamped to the index list and a negative start becomes 0. A triangle with an
    // index past the vertex list is skipped.
    const qint64 end = std::min<qint64>(qint64(start) + count, qint64(m.indices.size()));
    for (qint64 i = std::max(0, start); i + 2 < end; i += 3) {
        QVector3D p[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const quint32 index = m.indices[size_t(i + k)];
            if (index >= m.vertices.size()) {
                ok = false;
                break;
            }
            const P::Model::Vertex &v = m.vertices[index];
            p[k] = QVector3D(v.x, v.y, v.z);
        }
        if (!ok)
            continue;
        QVector3D n = QVector3D::crossProduct(p[1] - p[0], p[2] - p[0]);
        if (n.lengthSquared() < 1e-12)
            continue;
        n.normalize();
        // Back-face culling: a triangle is kept only when the eye lies on the side its normal
        // points to.
        if (QVector3D::dotProduct(n, eye - p[0]) <= 0)
            continue; // facing away
        // Lambert shading over an ambient base of 0.62. An up-facing face gets 0.62 + 0.38 × 0.755
        // ≈ 0.91 of its colour, and a face turned away from the light gets 0.62.
        const float shade = 0.62f + 0.38f * std::max(0.0f, QVector3D::dotProduct(n, light));
        const QColor shaded =
            QColor::fromRgbF(std::min(1.0, c.redF() * shade), std::min(1.0, c.greenF() * shade),
                             std::min(1.0, c.blueF() * shade), c.alphaF());
        // Faces within about 8 degrees of horizontal go through the grid; the rest are split by
        // size.
        if (std::abs(n.z()) > 0.99f)
            emitFlat(out, p, shaded, mvp, size);
        else
            emitTri(out, p, shaded, mvp, size, 0);
    }
}

} // namespace

int Preview::viewTriangles(const P::Data &p, const P::Location &loc, int viewIndex)
{
    // The count covers constructions, surfaces of controls placed with the model, and navigation
    // surfaces of its transitions. It skips culling and colour checks, so it can exceed what
    // render() paints, and navigation surfaces are counted though never drawn.
    if (viewIndex < 0 || size_t(viewIndex) >= loc.arrangements.size())
        return 0;
    int n = 0;
    for (const auto &pl : loc.arrangements[size_t(viewIndex)]->models) {
        const P::Model *m = pl->visible ? findModel(p, pl->modelId) : nullptr;
        if (!m)
            continue;
        for (const auto &c : m->constructions)
            n += c->count / 3;
        QSet<int> controls, targets;
        // Controls and transitions are gathered from every location model using this model id.
        for (const auto &lm : loc.models) {
            if (lm->modelId != pl->modelId)
                continue;
            for (const auto &c : lm->controls)
                controls.insert(c->objectId);
            for (const auto &t : lm->transitions)
                targets.insert(t->target);
        }
        for (const auto &s : m->surfaces)
            if (controls.contains(s->controlId))
                n += s->count / 3;
        for (const auto &s : m->navSurfaces)
            if (targets.contains(s->target))
                n += s->count / 3;
    }
    return n;
}

Preview::Result Preview::render(const P::Data &p, int locationId, int viewIndex, const QSize &size)
{
    Result r;
    if (locationId < 0)
        locationId = p.rootLocationId;
    const P::Location *loc = nullptr;
    // There is no break, so if several locations share an id the last one is used.
    for (const auto &l : p.locations)
        if (l->id == locationId)
            loc = l.get();
    if (!loc) {
        r.error = QStringLiteral("no location %1").arg(locationId);
        return r;
    }
    if (viewIndex < 0 || size_t(viewIndex) >= loc->arrangements.size()) {
        // The view number in the message counts from 1.
        r.error = QStringLiteral("location %1 has no view %2").arg(locationId).arg(viewIndex + 1);
        return r;
    }
    const P::Location::Arrangement &view = *loc->arrangements[size_t(viewIndex)];
    const QVector3D eye = vec(view.eye);
    QMatrix4x4 proj, look;
    // 45° vertical field of view, near plane 10 and far plane 90000. The near plane matches the w
    // < 10 cut-off in emitTri and emitFlat.
    proj.perspective(45.0f, float(size.width()) / float(size.height()), 10.0f, 90000.0f);
    look.lookAt(eye, vec(view.target), QVector3D(0, 0, 1));
    const QMatrix4x4 mvp = proj * look;
    const QVector3D light = QVector3D(-0.35f, -0.55f, 0.75f).normalized();

    // Maps equipment id to type, so surfaceColor can choose by the type of a surface's control.
    QHash<int, QString> types;
    for (const auto &e : p.engineries)
        types.insert(e->id, e->type);

    QVector<Tri> tris;
    for (const auto &pl : view.models) {
        const P::Model *m = pl->visible ? findModel(p, pl->modelId) : nullptr;
        if (!m)
            continue;
        for (const auto &c : m->constructions)
            collect(tris, *m, c->start, c->count, QColor::fromRgbF(c->red, c->green, c->blue, c->alpha), mvp,
                    eye, light, size);
        QSet<int> controls;
        for (const auto &lm : loc->models)
            if (lm->modelId == pl->modelId)
                for (const auto &c : lm->controls)
                    controls.insert(c->objectId);
        for (const auto &s : m->surfaces)
            if (controls.contains(s->controlId))
                collect(tris, *m, s->start, s->count, surfaceColor(types.value(s->controlId), s->role), mvp,
                        eye, light, size);
    }
    // Painter's algorithm, farthest first. The stable sort keeps collection order for equal
    // depths, so a control surface sharing a grid cell and height with a construction of the same
    // model lands on top.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri &a, const Tri &b) { return a.depth > b.depth; });

    r.image = QImage(size, QImage::Format_RGB32);
    QPainter painter(&r.image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0xdc, 0xe6, 0xef));
    sky.setColorAt(1, QColor(0xf4, 0xf2, 0xee));
    painter.fillRect(r.image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Tri &t : tris) {
        painter.setBrush(t.color);
        // An opaque triangle gets a thin outline in its own colour to cover the hairline seams
        // antialiasing leaves between neighbours. A translucent one gets none, since the outline
        // would darken its edges.
        painter.setPen(t.color.alpha() == 255 ? QPen(t.color, 0.8) : Qt::NoPen);
        painter.drawPolygon(t.p, 3);
    }
    // The caption reports viewTriangles(), the stored triangle count, not the number of painted
    // pieces.
    r.triangles = viewTriangles(p, *loc, viewIndex);
    r.locationName = loc->name;
    r.viewTitle = view.title;
    // Text needs the fonts of a GUI application; without one the picture has no caption.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        painter.setPen(QColor(0x30, 0x30, 0x30));
        QFont font = painter.font();
        // The font is a 40th of the image height, at least 12 px; 720 px gives 18.
        font.setPixelSize(std::max(12, size.height() / 40));
        painter.setFont(font);
        painter.drawText(QRect(16, 10, size.width() - 32, size.height() / 10), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1 - %2 (%3 triangles)").arg(p.title, view.title).arg(r.triangles));
    }
    // Ending the painter releases r.image before it is returned.
    painter.end();
    return r;
}

} // namespace Vrel::Glent::Tools::Building
