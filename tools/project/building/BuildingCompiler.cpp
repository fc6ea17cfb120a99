#include "BuildingCompiler.h"

#include "Furniture.h"
#include "MeshBuilder.h"
#include "Triangulator.h"
#include "ViewFitter.h"
#include "WallPlanner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QtMath>
#include <memory>

namespace Vrel::Glent::Tools::Building {

namespace {

using Piece = MeshBuilder::Piece;

const int SiteLocation = 1;
const int SiteModel = 1;
// The scene draws models in the order of their ids and clears depth between them, so the roof takes
// an id above every storey to cover the storeys below it.
const int RoofModel = 99;
const int FirstStorey = 10;
const int FirstRoom = 100;
const int FirstDevice = 1001;
const int FirstGroup = 90001;

// ---- reading helpers ---------------------------------------------------------------------------

[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw DescriptionError(where + QStringLiteral(": ") + what);
}

double num(const QJsonValue &v, const QString &where, double def = qQNaN())
{
    if (v.isUndefined() || v.isNull()) {
        if (qIsNaN(def))
            fail(where, QStringLiteral("a number is required"));
        return def;
    }
    if (!v.isDouble())
        fail(where, QStringLiteral("not a number"));
    return v.toDouble();
}

QString text(const QJsonValue &v, const QString &where, const QString &def = QString(), bool required = false)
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
    const QColor c(text(v, where));
    if (!c.isValid())
        fail(where, QStringLiteral("not a colour (use #rrggbb or #aarrggbb)"));
    return c;
}

QPointF point(const QJsonValue &v, const QString &where)
{
    const QJsonArray a = v.toArray();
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
    if (poly.size() >= 2 && poly.first() == poly.last())
        poly.removeLast();
    if (poly.size() < 3)
        fail(where, QStringLiteral("a polygon needs at least 3 points"));
    if (std::abs(Triangulator::signedArea(poly)) < 1)
        fail(where, QStringLiteral("the polygon has no area"));
    if (Triangulator::signedArea(poly) < 0)
        std::reverse(poly.begin(), poly.end());
    if (Triangulator::triangulate(poly).isEmpty())
        fail(where, QStringLiteral("the polygon is not simple"));
    return poly;
}

QVector3D v3(const QPointF &p, double z)
{
    return QVector3D(float(p.x()), float(p.y()), float(z));
}

QPointF centroid(const QPolygonF &poly)
{
    double a = 0, cx = 0, cy = 0;
    for (int i = 0, n = poly.size(); i < n; ++i) {
        const QPointF &p = poly[i], &q = poly[(i + 1) % n];
        const double c = p.x() * q.y() - q.x() * p.y();
        a += c;
        cx += (p.x() + q.x()) * c;
        cy += (p.y() + q.y()) * c;
    }
    if (std::abs(a) < 1e-9)
        return poly.boundingRect().center();
    const QPointF c(cx / (3 * a), cy / (3 * a));
    return poly.containsPoint(c, Qt::OddEvenFill) ? c : poly.boundingRect().center();
}

QString numbered(QString s, int n)
{
    return s.replace(QStringLiteral("{n}"), QString::number(n));
}

const QSet<QString> &knownTypes()
{
    static const QSet<QString> types{"SwitchingLight",  "DimmingLight", "RgbLight",      "DynamicLight",
                                     "IntruderSensor",  "FireSensor",   "LeakageSensor", "TemperatureSensor",
                                     "Thermoregulator", "Fan",          "HeatedFloor",   "Blind",
                                     "Curtain",         "Shutter",      "Camera",        "DoorPhone"};
    return types;
}

QString groupOf(const QString &type)
{
    if (type.endsWith(QLatin1String("Light")))
        return QStringLiteral("Lighting");
    if (type == QLatin1String("IntruderSensor") || type == QLatin1String("FireSensor") ||
        type == QLatin1String("LeakageSensor"))
        return QStringLiteral("Alarm");
    if (type == QLatin1String("TemperatureSensor") || type == QLatin1String("Thermoregulator") ||
        type == QLatin1String("Fan") || type == QLatin1String("HeatedFloor"))
        return QStringLiteral("Climate");
    if (type == QLatin1String("Blind") || type == QLatin1String("Curtain") ||
        type == QLatin1String("Shutter"))
        return QStringLiteral("Mechanics");
    return QStringLiteral("Handling");
}

// ---- the compiler --------------------------------------------------------------------------------

struct Window
{
    QPointF a, b;   // sides on the wall's middle line
    QPointF inward; // into the room
    double thickness;
    double sill, top; // absolute heights
};

struct Room
{
    QString key, name, code, where;
    QPolygonF poly;
    QColor floor;
    int storey = 0;
    int location = 0;
    QJsonObject json;
    QVector<Window> windows;
    QVector<int> devices;
    QVector<OutControl> controls;
    QVector<int> neighbours;
    bool hasCamera = false;
};

struct Storey
{
    QString name, code, where;
    double elevation = 0, wallHeight = 270, slab = 20;
    int number = 0;
    int location = 0;
    int model = 0;
    QVector<int> rooms;
    QVector<OutControl> controls;
    std::shared_ptr<MeshBuilder> mesh;
    QRectF footprint;
    QVector<QPolygonF> roofPolys;
};

class Compiler
{
public:
    explicit Compiler(const QJsonObject &d) : m_d(d) {}
    OutProject run();

private:
    void readHeader();
    void readStoreys();
    void buildStorey(Storey &s);
    void buildSite();
    void buildRoof();
    void placeEquipment(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double floorZ,
                        double ceilingZ, Room *room, int storeyIndex, QVector<OutControl> &controls);
    void placeOne(const QJsonObject &e, const QString &where, MeshBuilder &mesh, double floorZ,
                  double ceilingZ, Room *room, const QPointF &at, int windowIndex, const QString &name,
                  QVector<OutControl> &controls);
    void buildFurniture(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double z,
                        const QPolygonF &area);
    void buildLocations();
    void buildGroups();
    void addSpecials();
    OutView view(const QVector3D &lo, const QVector3D &hi, double az, double el, const QString &title,
                 const QVector<OutModelPlacement> &models);
    QVector<QPair<double, double>> angles(const QJsonValue &v, const QVector<QPair<double, double>> &def,
                                          const QString &where);
    QVector<OutModelPlacement> placements(int storeyIndex, bool roof);
    int triangles(int model) const;

    const QJsonObject m_d;
    OutProject m_p;
    QVector<Storey> m_storeys;
    QVector<Room> m_rooms;
    QMap<QString, int> m_roomByKey;
    QMap<QString, int> m_deviceByKey;
    QVector<QPair<int, QString>> m_doorPhoneCamera; // device index, camera key
    std::unique_ptr<MeshBuilder> m_site;
    QVector<OutControl> m_siteControls;
    QVector<int> m_siteDevices;
    QMap<int, int> m_modelTriangles;
    double m_outer = 30, m_inner = 12, m_wallHeight = 270;
    QColor m_wallColor, m_outerColor, m_slabColor;
    int m_nextDevice = FirstDevice;
    int m_firstCamera = 0;
};

OutProject Compiler::run()
{
    readHeader();
    readStoreys();
    buildSite();
    for (Storey &s : m_storeys)
        buildStorey(s);
    buildRoof();
    addSpecials();
    // Door phones show the picture of the camera named in their description.
    for (const auto &link : m_doorPhoneCamera) {
        OutEnginery &e = m_p.engineries[link.first];
        const int cam = m_deviceByKey.value(link.second, 0);
        if (!link.second.isEmpty() && !cam)
            fail(QStringLiteral("door phone \"%1\"").arg(e.name),
                 QStringLiteral("no camera with key ") + link.second);
        e.cameraId = cam;
    }
    m_p.models.append(m_site->finish());
    for (Storey &s : m_storeys)
        m_p.models.append(s.mesh->finish());
    for (const OutModel &m : m_p.models)
        m_modelTriangles[m.id] = m.indices.size() / 3;
    buildLocations();
    buildGroups();
    return m_p;
}

void Compiler::readHeader()
{
    const QJsonObject h = m_d.value(QStringLiteral("project")).toObject();
    m_p.projectId = int(num(h.value(QStringLiteral("id")), QStringLiteral("project.id")));
    m_p.title = text(h.value(QStringLiteral("title")), QStringLiteral("project.title"), {}, true);
    m_p.caption = text(h.value(QStringLiteral("caption")), QStringLiteral("project.caption"), m_p.title);
    m_p.pin = text(h.value(QStringLiteral("pin")), QStringLiteral("project.pin"), QStringLiteral("1234"));
    m_p.revision = int(num(h.value(QStringLiteral("revision")), QStringLiteral("project.revision"), 1));
    m_p.rootLocationId = SiteLocation;

    const QJsonObject w = m_d.value(QStringLiteral("walls")).toObject();
    m_outer = num(w.value(QStringLiteral("outer")), QStringLiteral("walls.outer"), 30);
    m_inner = num(w.value(QStringLiteral("inner")), QStringLiteral("walls.inner"), 12);
    m_wallHeight = num(w.value(QStringLiteral("height")), QStringLiteral("walls.height"), 270);
    m_wallColor =
        color(w.value(QStringLiteral("color")), QStringLiteral("walls.color"), QColor(0xf3, 0xf0, 0xe9));
    m_outerColor =
        color(w.value(QStringLiteral("outerColor")), QStringLiteral("walls.outerColor"), m_wallColor);
    m_slabColor = color(w.value(QStringLiteral("slabColor")), QStringLiteral("walls.slabColor"),
                        QColor(0x9a, 0x96, 0x90));
}

void Compiler::readStoreys()
{
    const QJsonArray storeys = m_d.value(QStringLiteral("storeys")).toArray();
    if (storeys.isEmpty())
        fail(QStringLiteral("storeys"), QStringLiteral("at least one storey is required"));
    for (int i = 0; i < storeys.size(); ++i) {
        const QString where = QStringLiteral("storeys[%1]").arg(i);
        const QJsonObject so = storeys[i].toObject();
        const int repeat = int(num(so.value(QStringLiteral("repeat")), where + ".repeat", 1));
        if (repeat < 1 || repeat > 50)
            fail(where + ".repeat", QStringLiteral("must be 1 to 50"));
        const int first = int(num(so.value(QStringLiteral("number")), where + ".number", m_storeys.size()));
        const double elevation = num(so.value(QStringLiteral("elevation")), where + ".elevation",
                                     m_storeys.isEmpty() ? 0.0 : m_storeys.last().elevation + 300);
        const double height = num(so.value(QStringLiteral("height")), where + ".height", 300);
        const QJsonArray rooms = so.value(QStringLiteral("rooms")).toArray();
        if (rooms.isEmpty())
            fail(where + ".rooms", QStringLiteral("at least one room is required"));
        for (int k = 0; k < repeat; ++k) {
            const int n = first + k;
            Storey s;
            s.where = where;
            s.number = n;
            s.name = numbered(text(so.value(QStringLiteral("name")), where + ".name", {}, true), n);
            s.code = numbered(text(so.value(QStringLiteral("code")), where + ".code", QString::number(n)), n);
            s.elevation = elevation + k * height;
            s.wallHeight = num(so.value(QStringLiteral("wallHeight")), where + ".wallHeight", m_wallHeight);
            s.slab = num(so.value(QStringLiteral("slab")), where + ".slab", 20);
            s.location = FirstStorey + m_storeys.size();
            s.model = FirstStorey + m_storeys.size();
            for (int r = 0; r < rooms.size(); ++r) {
                const QJsonObject ro = rooms[r].toObject();
                Room room;
                room.where = where + QStringLiteral(".rooms[%1]").arg(r);
                room.json = ro;
                room.key = text(ro.value(QStringLiteral("key")), room.where + ".key", room.where);
                if (repeat > 1)
                    room.key += QStringLiteral("@%1").arg(n);
                room.name =
                    numbered(text(ro.value(QStringLiteral("name")), room.where + ".name", {}, true), n);
                room.code = numbered(text(ro.value(QStringLiteral("code")), room.where + ".code",
                                          s.code + QLatin1Char('.') + QString::number(r + 1)),
                                     n);
                room.poly = polygon(ro.value(QStringLiteral("polygon")), room.where + ".polygon");
                room.floor =
                    color(ro.value(QStringLiteral("floor")), room.where + ".floor", QColor(0xd8, 0xcf, 0xc0));
                room.storey = m_storeys.size();
                room.location = FirstRoom + m_rooms.size();
                if (m_roomByKey.contains(room.key))
                    fail(room.where + ".key", QStringLiteral("duplicate room key ") + room.key);
                m_roomByKey.insert(room.key, m_rooms.size());
                s.rooms.append(m_rooms.size());
                s.footprint |= room.poly.boundingRect();
                m_rooms.append(room);
            }
            m_storeys.append(std::move(s));
        }
    }
}

void Compiler::buildStorey(Storey &s)
{
    s.mesh = std::make_shared<MeshBuilder>(s.model);
    MeshBuilder &mesh = *s.mesh;
    const double z0 = s.elevation, zTop = s.elevation + s.wallHeight;

    QVector<QPolygonF> polys;
    QVector<WallPlanner::Opening> openings;
    for (int i = 0; i < s.rooms.size(); ++i) {
        Room &room = m_rooms[s.rooms[i]];
        polys.append(room.poly);
        // Floors, their slab edge and the room's navigation surface.
        mesh.polygon(Piece::construction(room.floor), room.poly, z0);
        mesh.polygon(Piece::construction(m_slabColor), room.poly, z0 - s.slab, false);
        mesh.polygon(Piece::nav(room.location), room.poly, z0 + 1);

        auto readOpenings = [&](const char *name, bool window) {
            const QJsonArray list = room.json.value(QLatin1String(name)).toArray();
            for (int k = 0; k < list.size(); ++k) {
                const QString where = room.where + QStringLiteral(".%1[%2]").arg(QLatin1String(name)).arg(k);
                const QJsonArray a = list[k].toArray();
                if (a.size() < 3)
                    fail(where, QStringLiteral("[edge, offset, width] is required"));
                WallPlanner::Opening o;
                o.room = i;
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
                o.tag = window ? room.windows.size() + 1000 * (i + 1) : -1;
                if (window)
                    room.windows.append(Window{});
                openings.append(o);
            }
        };
        readOpenings("doors", false);
        readOpenings("windows", true);
    }

    WallPlanner planner(m_outer, m_inner);
    planner.plan(polys, openings);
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
    for (const auto &pair : planner.neighbours()) {
        m_rooms[s.rooms[pair.first]].neighbours.append(s.rooms[pair.second]);
        m_rooms[s.rooms[pair.second]].neighbours.append(s.rooms[pair.first]);
    }

    const int storeyIndex = int(&s - m_storeys.data());
    for (int i = 0; i < s.rooms.size(); ++i) {
        Room &room = m_rooms[s.rooms[i]];
        buildFurniture(room.json.value(QStringLiteral("furniture")).toArray(), room.where + ".furniture",
                       mesh, z0, room.poly);
        placeEquipment(room.json.value(QStringLiteral("equipment")).toArray(), room.where + ".equipment",
                       mesh, z0, zTop, &room, storeyIndex, room.controls);
        s.controls += room.controls;
    }
}

void Compiler::buildFurniture(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double z,
                              const QPolygonF &area)
{
    for (int i = 0; i < list.size(); ++i) {
        const QString w = where + QStringLiteral("[%1]").arg(i);
        Furniture::Item item;
        if (list[i].isArray()) { // ["kind", x, y, width, depth, height, rotation?, "#colour"?]
            const QJsonArray a = list[i].toArray();
            if (a.size() < 6)
                fail(w, QStringLiteral("[kind, x, y, width, depth, height] is required"));
            item.kind = text(a[0], w + "[0]", {}, true);
            item.at = QPointF(num(a[1], w + "[1]"), num(a[2], w + "[2]"));
            item.size = QVector3D(float(num(a[3], w + "[3]")), float(num(a[4], w + "[4]")),
                                  float(num(a[5], w + "[5]")));
            item.rotation = a.size() > 6 ? num(a[6], w + "[6]") : 0;
            item.color = color(a.size() > 7 ? a[7] : QJsonValue(), w + "[7]", QColor());
        } else {
            const QJsonObject o = list[i].toObject();
            item.kind = text(o.value(QStringLiteral("item")), w + ".item", {}, true);
            item.at = point(o.value(QStringLiteral("at")), w + ".at");
            const QJsonArray sz = o.value(QStringLiteral("size")).toArray();
            if (sz.size() != 3)
                fail(w + ".size", QStringLiteral("[width, depth, height] is required"));
            item.size = QVector3D(float(num(sz[0], w)), float(num(sz[1], w)), float(num(sz[2], w)));
            item.rotation = num(o.value(QStringLiteral("rot")), w + ".rot", 0);
            item.color = color(o.value(QStringLiteral("color")), w + ".color", QColor());
        }
        item.z = z;
        if (item.size.x() <= 0 || item.size.y() <= 0 || item.size.z() <= 0)
            fail(w, QStringLiteral("the size must be positive"));
        // The footprint (after rotation) must stay inside the room or the site.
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
        if (!Furniture::build(item, mesh))
            fail(w, QStringLiteral("unknown kind ") + item.kind);
    }
}

void Compiler::placeEquipment(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double floorZ,
                              double ceilingZ, Room *room, int storeyIndex, QVector<OutControl> &controls)
{
    Q_UNUSED(storeyIndex)
    for (int i = 0; i < list.size(); ++i) {
        const QString w = where + QStringLiteral("[%1]").arg(i);
        const QJsonObject e = list[i].toObject();
        const QString type = text(e.value(QStringLiteral("type")), w + ".type", {}, true);
        if (!knownTypes().contains(type))
            fail(w + ".type", QStringLiteral("unknown equipment type ") + type);
        const QString name = text(e.value(QStringLiteral("name")), w + ".name", {}, true);
        const QJsonValue win = e.value(QStringLiteral("window"));
        const QJsonValue grid = e.value(QStringLiteral("grid"));
        if (win.isString() && win.toString() == QLatin1String("all")) {
            if (!room)
                fail(w + ".window", QStringLiteral("only rooms have windows"));
            for (int k = 0; k < room->windows.size(); ++k)
                placeOne(e, w, mesh, floorZ, ceilingZ, room, {}, k,
                         room->windows.size() > 1 ? name + QStringLiteral(" %1").arg(k + 1) : name, controls);
        } else if (grid.isArray()) {
            if (!room)
                fail(w + ".grid", QStringLiteral("a grid needs a room"));
            const int cols = int(num(grid.toArray().at(0), w + ".grid[0]")),
                      rows = int(num(grid.toArray().at(1), w + ".grid[1]"));
            if (cols < 1 || rows < 1 || cols * rows > 64)
                fail(w + ".grid", QStringLiteral("1 to 64 places are allowed"));
            const QRectF box = room->poly.boundingRect();
            int n = 0;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const QPointF p(box.left() + box.width() * (c + 0.5) / cols,
                                    box.top() + box.height() * (r + 0.5) / rows);
                    if (!room->poly.containsPoint(p, Qt::OddEvenFill))
                        continue;
                    placeOne(e, w, mesh, floorZ, ceilingZ, room, p, -1, name + QStringLiteral(" %1").arg(++n),
                             controls);
                }
        } else {
            int windowIndex = -1;
            if (win.isDouble()) {
                windowIndex = win.toInt();
                if (!room || windowIndex < 0 || windowIndex >= room->windows.size())
                    fail(w + ".window", QStringLiteral("no window %1 in this room").arg(windowIndex));
            }
            QPointF at = room ? centroid(room->poly) : QPointF();
            if (e.contains(QStringLiteral("at")))
                at = point(e.value(QStringLiteral("at")), w + ".at");
            else if (!room && windowIndex < 0 && type != QLatin1String("Thermoregulator") &&
                     type != QLatin1String("Fan") && type != QLatin1String("HeatedFloor"))
                fail(w + ".at", QStringLiteral("outdoor equipment needs a place"));
            placeOne(e, w, mesh, floorZ, ceilingZ, room, at, windowIndex, name, controls);
        }
    }
}

void Compiler::placeOne(const QJsonObject &e, const QString &w, MeshBuilder &mesh, double floorZ,
                        double ceilingZ, Room *room, const QPointF &at, int windowIndex, const QString &name,
                        QVector<OutControl> &controls)
{
    const QString type = e.value(QStringLiteral("type")).toString();
    OutEnginery dev;
    dev.id = m_nextDevice++;
    dev.type = type;
    dev.name = name;
    dev.designation = QString::number(dev.id);
    dev.locationId = room ? room->location : SiteLocation;
    const double r = num(e.value(QStringLiteral("r")), w + ".r", 100);
    const QString key = text(e.value(QStringLiteral("key")), w + ".key");
    if (!key.isEmpty()) {
        const QString k =
            room && room->key.contains(QLatin1Char('@')) ? key + room->key.mid(room->key.indexOf('@')) : key;
        if (m_deviceByKey.contains(k))
            fail(w + ".key", QStringLiteral("duplicate equipment key ") + k);
        m_deviceByKey.insert(k, dev.id);
    }
    OutControl control;
    control.objectId = dev.id;
    const double z = floorZ;
    const int id = dev.id;

    if (type == QLatin1String("SwitchingLight")) {
        mesh.disc(Piece::surface(id, "S"), at, r, z + 3);
        mesh.disc(Piece::surface(id, "C"), at, r * 0.5, z + 4, 12);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("DimmingLight")) {
        mesh.disc(Piece::surface(id, "S"), at, r, z + 3);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("RgbLight")) {
        mesh.disc(Piece::surface(id, "R"), at, r * 0.55, z + 3.5);
        mesh.ring(Piece::surface(id, "S"), at, r * 0.6, r, z + 3);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("DynamicLight")) {
        mesh.disc(Piece::surface(id, "S"), at, r, z + 3);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("FireSensor") || type == QLatin1String("LeakageSensor")) {
        mesh.disc(Piece::surface(id, "Z"), at, type == QLatin1String("FireSensor") ? r * 0.8 : r * 0.5,
                  z + 3.5);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("IntruderSensor")) {
        if (windowIndex >= 0) { // a contact on the window: a strip of floor in front of it
            const Window &win = room->windows[windowIndex];
            const QPointF in = win.inward * (win.thickness / 2 + 40);
            const QPointF o = win.inward * (win.thickness / 2);
            mesh.polygon(Piece::surface(id, "Z"),
                         QPolygonF(QVector<QPointF>{win.a + o, win.b + o, win.b + in, win.a + in}), z + 3.5);
            mesh.label(id, v3((win.a + win.b) / 2 + in / 2, z + 5));
        } else {
            const double dir = num(e.value(QStringLiteral("dir")), w + ".dir", 90);
            const double spread = num(e.value(QStringLiteral("spread")), w + ".spread", 90);
            mesh.sector(Piece::surface(id, "Z"), at, dir, spread, r * 3, z + 3.5, 10);
            const double a = qDegreesToRadians(dir);
            mesh.label(id, v3(at + QPointF(std::cos(a), std::sin(a)) * r * 0.8, z + 5));
        }
    } else if (type == QLatin1String("TemperatureSensor")) {
        if (room) {
            mesh.polygon(Piece::surface(id, "S"), room->poly, z + 2);
            mesh.label(id, v3(at, z + 5));
        } else {
            mesh.disc(Piece::surface(id, "S"), at, r * 3, z + 2);
            mesh.label(id, v3(at, z + 5));
        }
    } else if (type == QLatin1String("Blind") || type == QLatin1String("Curtain") ||
               type == QLatin1String("Shutter")) {
        if (windowIndex < 0)
            fail(w + ".window", QStringLiteral("blinds, curtains and shutters sit on a window"));
        const Window &win = room->windows[windowIndex];
        // Shutters hang outside the window, blinds and curtains inside.
        const QPointF side = type == QLatin1String("Shutter") ? -win.inward : win.inward;
        const QPointF o1 = side * (win.thickness / 2 + 3), o2 = side * (win.thickness / 2 + 5);
        const QPointF along =
            (win.b - win.a) / std::max(1.0, std::hypot((win.b - win.a).x(), (win.b - win.a).y()));
        const double top = type == QLatin1String("Curtain") ? std::min(win.top + 20, ceilingZ - 5) : win.top;
        const double bottom = type == QLatin1String("Curtain") ? z + 5 : win.sill;
        const QPointF a = win.a - along * (type == QLatin1String("Curtain") ? 20.0 : 0.0);
        const QPointF b = win.b + along * (type == QLatin1String("Curtain") ? 20.0 : 0.0);
        auto strip = [&](const Piece &p, const QPointF &pa, const QPointF &pb, double lo, double hi,
                         const QPointF &off) {
            // both faces, so the piece shows from inside and outside
            mesh.quad(p, v3(pa + off, lo), v3(pb + off, lo), v3(pb + off, hi), v3(pa + off, hi));
            mesh.quad(p, v3(pb + off, lo), v3(pa + off, lo), v3(pa + off, hi), v3(pb + off, hi));
        };
        strip(Piece::surface(id, "R"), a, b, bottom, top, o1);
        strip(Piece::surface(id, "C"), a, b, bottom, top, o2);
        const double f = 6;
        strip(Piece::surface(id, "F"), a, b, top, top + f, o2);
        strip(Piece::surface(id, "F"), a, b, bottom - f, bottom, o2);
        strip(Piece::surface(id, "F"), a - along * f, a, bottom, top, o2);
        strip(Piece::surface(id, "F"), b, b + along * f, bottom, top, o2);
        mesh.label(id, v3((a + b) / 2 + o2, (bottom + top) / 2));
    } else if (type == QLatin1String("Camera") || type == QLatin1String("DoorPhone")) {
        const QJsonArray atA = e.value(QStringLiteral("at")).toArray();
        const double h =
            atA.size() > 2 ? atA[2].toDouble() : (type == QLatin1String("Camera") ? ceilingZ - z - 20 : 150);
        const QVector3D pos = v3(at, z + h);
        const QJsonArray look = e.value(QStringLiteral("look")).toArray();
        if (look.size() < 2)
            fail(w + ".look", QStringLiteral("[x, y] or [x, y, z] is required"));
        const QVector3D target = v3(QPointF(look[0].toDouble(), look[1].toDouble()),
                                    z + (look.size() > 2 ? look[2].toDouble() : 0));
        const float s = type == QLatin1String("Camera") ? 12.0f : 10.0f;
        mesh.box(Piece::surface(id, "F"), pos - QVector3D(s, s, s * 0.8f), pos + QVector3D(s, s, s * 0.8f));
        const QVector3D dir = (target - pos).normalized();
        const float len = std::min(260.0f, (target - pos).length());
        mesh.beam(Piece::surface(id, "Z"), pos + dir * s, pos + dir * len, len * 0.45, len * 0.3);
        mesh.label(id, pos + QVector3D(0, 0, 20));
        if (type == QLatin1String("Camera")) {
            dev.url = text(e.value(QStringLiteral("url")), w + ".url",
                           QStringLiteral("rtsp://127.0.0.1:8554/camera%1").arg(dev.id));
            if (!m_firstCamera)
                m_firstCamera = dev.id;
            if (room)
                room->hasCamera = true;
        } else {
            m_doorPhoneCamera.append(
                qMakePair(m_p.engineries.size(), text(e.value(QStringLiteral("camera")), w + ".camera")));
        }
        control.hasView = true;
        control.view.eye = pos - dir * 30 + QVector3D(0, 0, 10);
        control.view.target = target;
        control.view.title = name;
    }
    // Thermoregulators, fans and heated floors draw nothing; their controls still join the location.
    m_p.engineries.append(dev);
    controls.append(control);
    if (room)
        room->devices.append(dev.id);
    else
        m_siteDevices.append(dev.id);
}

void Compiler::buildSite()
{
    const QJsonObject site = m_d.value(QStringLiteral("site")).toObject();
    m_site = std::make_unique<MeshBuilder>(SiteModel);
    MeshBuilder &mesh = *m_site;
    const QPolygonF ground = polygon(site.value(QStringLiteral("ground")), QStringLiteral("site.ground"));
    const QColor groundColor =
        color(site.value(QStringLiteral("groundColor")), "site.groundColor", QColor(0x86, 0xb0, 0x5e));
    mesh.prism(Piece::construction(groundColor.darker(140)), ground, -60, -25);
    mesh.polygon(Piece::construction(groundColor), ground, -25);

    const QJsonArray areas = site.value(QStringLiteral("areas")).toArray();
    for (int i = 0; i < areas.size(); ++i) {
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
    const QJsonArray trees = site.value(QStringLiteral("trees")).toArray();
    for (int i = 0; i < trees.size(); ++i) {
        const QString w = QStringLiteral("site.trees[%1]").arg(i);
        const QJsonArray t = trees[i].toArray();
        if (t.size() < 3)
            fail(w, QStringLiteral("[x, y, radius] is required"));
        const QPointF c(num(t[0], w), num(t[1], w));
        const double r = num(t[2], w);
        Furniture::tree(mesh, c, r, -25, i);
    }
    const QJsonArray fences = site.value(QStringLiteral("fences")).toArray();
    for (int i = 0; i < fences.size(); ++i) {
        const QString w = QStringLiteral("site.fences[%1]").arg(i);
        const QJsonObject f = fences[i].toObject();
        const QJsonArray pts = f.value(QStringLiteral("points")).toArray();
        QPolygonF line;
        for (int k = 0; k < pts.size(); ++k)
            line << point(pts[k], w + QStringLiteral(".points[%1]").arg(k));
        if (line.size() < 2)
            fail(w + ".points", QStringLiteral("two points at least"));
        if (f.value(QStringLiteral("closed")).toBool())
            line << line.first();
        const double h = num(f.value(QStringLiteral("height")), w + ".height", 120);
        const double t = num(f.value(QStringLiteral("thickness")), w + ".thickness", 8);
        const QColor c = color(f.value(QStringLiteral("color")), w + ".color", QColor(0x8a, 0x7a, 0x66));
        QMap<int, QVector<QPair<double, double>>> gaps;
        const QJsonArray g = f.value(QStringLiteral("gaps")).toArray();
        for (int k = 0; k < g.size(); ++k) {
            const QJsonArray a = g[k].toArray();
            if (a.size() < 3)
                fail(w + ".gaps", QStringLiteral("[segment, offset, width] is required"));
            gaps[a[0].toInt()].append(
                {a[1].toDouble() - a[2].toDouble() / 2, a[1].toDouble() + a[2].toDouble() / 2});
        }
        for (int k = 0; k + 1 < line.size(); ++k) {
            const QPointF a = line[k], b = line[k + 1];
            const double len = std::hypot((b - a).x(), (b - a).y());
            if (len < 1)
                continue;
            const QPointF u = (b - a) / len;
            auto list = gaps.value(k);
            std::sort(list.begin(), list.end());
            double s = 0;
            for (const auto &gp : list) {
                if (gp.first > s)
                    mesh.wallBox(Piece::construction(c), a + u * s, a + u * gp.first, t, -25, -25 + h);
                s = std::max(s, gp.second);
            }
            if (len > s)
                mesh.wallBox(Piece::construction(c), a + u * s, b, t, -25, -25 + h);
        }
    }
    buildFurniture(site.value(QStringLiteral("furniture")).toArray(), QStringLiteral("site.furniture"), mesh,
                   -25, ground);
    placeEquipment(site.value(QStringLiteral("equipment")).toArray(), QStringLiteral("site.equipment"), mesh,
                   -25, 400, nullptr, -1, m_siteControls);
}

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
        const QColor gableColor = m_outerColor;
        const double hip = kind == QLatin1String("hip") ? (alongX ? f.height() / 2 : f.width() / 2) : 0;
        // Ridge along x (or y), two slopes, two gable triangles (or hip ends).
        const QVector3D p00(float(f.left()), float(f.top()), float(z)),
            p10(float(f.right()), float(f.top()), float(z)),
            p11(float(f.right()), float(f.bottom()), float(z)),
            p01(float(f.left()), float(f.bottom()), float(z));
        const float zr = float(z + h);
        if (alongX) {
            const float yc = float(f.center().y());
            const QVector3D r0(float(f.left() + hip), yc, zr), r1(float(f.right() - hip), yc, zr);
            mesh.quad(Piece::construction(c), p00, p10, r1, r0);
            mesh.quad(Piece::construction(c), p11, p01, r0, r1);
            mesh.triangle(Piece::construction(hip > 0 ? c : gableColor), p01, p00, r0);
            mesh.triangle(Piece::construction(hip > 0 ? c : gableColor), p10, p11, r1);
        } else {
            const float xc = float(f.center().x());
            const QVector3D r0(xc, float(f.top() + hip), zr), r1(xc, float(f.bottom() - hip), zr);
            mesh.quad(Piece::construction(c), p10, p11, r1, r0);
            mesh.quad(Piece::construction(c), p01, p00, r0, r1);
            mesh.triangle(Piece::construction(hip > 0 ? c : gableColor), p00, p10, r0);
            mesh.triangle(Piece::construction(hip > 0 ? c : gableColor), p11, p01, r1);
        }
        mesh.polygon(Piece::construction(c.darker(130)), QPolygonF(f), z, false);
    } else {
        for (int ri : top.rooms)
            mesh.prism(Piece::construction(c), m_rooms[ri].poly, z, z + 25, true);
    }
    OutModel m = mesh.finish();
    m_p.models.append(m);
}

void Compiler::addSpecials()
{
    const QJsonArray scenarios = m_d.value(QStringLiteral("scenarios")).toArray();
    for (int i = 0; i < scenarios.size(); ++i) {
        const QString w = QStringLiteral("scenarios[%1]").arg(i);
        const QJsonObject o = scenarios[i].toObject();
        OutEnginery e;
        e.id = m_nextDevice++;
        e.type = QStringLiteral("Scenario");
        e.name = text(o.value(QStringLiteral("name")), w + ".name", {}, true);
        e.designation = QString::number(e.id);
        e.locationId = SiteLocation;
        if (o.contains(QStringLiteral("icon"))) {
            e.hasStatus = true;
            e.statusIcon = int(num(o.value(QStringLiteral("icon")), w + ".icon"));
            if (e.statusIcon < 1 || e.statusIcon > 13)
                fail(w + ".icon", QStringLiteral("status-bar icons are numbered 1 to 13"));
            e.statusCaption = text(o.value(QStringLiteral("caption")), w + ".caption", e.name);
        }
        m_p.engineries.append(e);
        m_siteDevices.append(e.id);
    }
    const QJsonArray panels = m_d.value(QStringLiteral("panels")).toArray();
    for (int i = 0; i < panels.size(); ++i) {
        const QString w = QStringLiteral("panels[%1]").arg(i);
        const QJsonObject o = panels[i].toObject();
        OutEnginery e;
        e.id = m_nextDevice++;
        e.type = QStringLiteral("Panel");
        e.name = text(o.value(QStringLiteral("name")), w + ".name", {}, true);
        e.designation = QString::number(e.id);
        const QString room = text(o.value(QStringLiteral("room")), w + ".room");
        const QString serial =
            text(o.value(QStringLiteral("serial")), w + ".serial", QStringLiteral("GP-%1").arg(e.id));
        e.serial = serial;
        e.sipAddress = text(o.value(QStringLiteral("sip")), w + ".sip",
                            QStringLiteral("sip:panel%1@127.0.0.1").arg(e.id));
        e.sipPassword = text(o.value(QStringLiteral("password")), w + ".password");
        if (room.isEmpty()) {
            e.locationId = SiteLocation;
            m_siteDevices.append(e.id);
        } else {
            if (!m_roomByKey.contains(room))
                fail(w + ".room", QStringLiteral("no room with key ") + room);
            Room &r = m_rooms[m_roomByKey.value(room)];
            e.locationId = r.location;
            r.devices.append(e.id);
        }
        m_p.engineries.append(e);
    }
}

QVector<QPair<double, double>>
Compiler::angles(const QJsonValue &v, const QVector<QPair<double, double>> &def, const QString &where)
{
    if (v.isUndefined() || v.isNull())
        return def;
    QVector<QPair<double, double>> out;
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size() && i < 3; ++i) {
        const QJsonArray p = a[i].toArray();
        if (p.size() != 2)
            fail(where, QStringLiteral("views are [azimuth, elevation] pairs"));
        out.append({p[0].toDouble(), p[1].toDouble()});
    }
    if (out.isEmpty())
        fail(where, QStringLiteral("one to three views are required"));
    return out;
}

int Compiler::triangles(int model) const
{
    return m_modelTriangles.value(model);
}

// Storey and room views: the storey itself, the storeys below it as far as the triangle budget
// allows (so an upper floor does not float), the site around the building; never the roof.
QVector<OutModelPlacement> Compiler::placements(int storeyIndex, bool roof)
{
    QVector<OutModelPlacement> out;
    out.append({SiteModel, true});
    out.append({RoofModel, roof});
    int budget = 30000 - triangles(SiteModel) - triangles(m_storeys[storeyIndex].model);
    for (int i = 0; i < m_storeys.size(); ++i) {
        bool visible = roof || i == storeyIndex;
        if (!visible && i < storeyIndex && storeyIndex - i <= 2 && triangles(m_storeys[i].model) < budget) {
            visible = true;
            budget -= triangles(m_storeys[i].model);
        }
        out.append({m_storeys[i].model, visible});
    }
    return out;
}

OutView Compiler::view(const QVector3D &lo, const QVector3D &hi, double az, double el, const QString &title,
                       const QVector<OutModelPlacement> &models)
{
    const ViewFitter::View v = ViewFitter::fit(lo, hi, az, el);
    OutView out;
    out.eye = v.eye;
    out.target = v.target;
    out.title = title;
    out.models = models;
    return out;
}

void Compiler::buildLocations()
{
    const QJsonObject site = m_d.value(QStringLiteral("site")).toObject();
    QVector<int> scenarioIds;
    int firstTemperature = 0;
    for (const OutEnginery &e : m_p.engineries) {
        if (e.type == QLatin1String("Scenario") && e.hasStatus)
            scenarioIds.append(e.id);
        if (e.type == QLatin1String("TemperatureSensor") && !firstTemperature)
            firstTemperature = e.id;
    }
    auto cameraWidget = [&](int cam) {
        OutWidget w;
        w.widgetType = QStringLiteral("Camera");
        w.group = QStringLiteral("Handling");
        w.objectId = cam;
        for (const OutEnginery &e : m_p.engineries)
            if (e.id == cam)
                w.caption = e.name;
        w.anchor = QStringLiteral("RightDown");
        return w;
    };
    auto chartWidget = [&](int sensor) {
        OutWidget w;
        w.widgetType = QStringLiteral("TemperatureSensor");
        w.group = QStringLiteral("Climate");
        w.objectId = sensor;
        for (const OutEnginery &e : m_p.engineries)
            if (e.id == sensor)
                w.caption = e.name;
        w.anchor = QStringLiteral("RightUp");
        return w;
    };

    // Site: everything shown, the storeys reached through their facades.
    OutLocation s;
    s.id = SiteLocation;
    s.code = text(site.value(QStringLiteral("code")), "site.code", QStringLiteral("0"));
    s.name = text(site.value(QStringLiteral("name")), "site.name", m_p.title);
    s.path = {SiteLocation};
    QVector<OutModelPlacement> all;
    all.append({SiteModel, true});
    all.append({RoofModel, true});
    for (const Storey &st : m_storeys)
        all.append({st.model, true});
    QRectF area;
    for (const Storey &st : m_storeys)
        area |= st.footprint;
    const QVector3D lo(float(area.left() - 150), float(area.top() - 150), -25);
    const QVector3D hi(float(area.right() + 150), float(area.bottom() + 150),
                       float(m_storeys.last().elevation + m_storeys.last().wallHeight + 150));
    const auto siteAngles =
        angles(site.value(QStringLiteral("views")), {{-60, 28}, {-125, 35}, {35, 50}}, "site.views");
    for (int i = 0; i < siteAngles.size(); ++i)
        s.views.append(view(lo, hi, siteAngles[i].first, siteAngles[i].second,
                            i == 0 ? s.name : QStringLiteral("%1 (%2)").arg(s.name).arg(i + 1), all));
    if (m_firstCamera)
        s.views[0].widgets.append(cameraWidget(m_firstCamera));
    OutLocationModel siteModel;
    siteModel.modelId = SiteModel;
    siteModel.controls = m_siteControls;
    s.models.append(siteModel);
    for (const Storey &st : m_storeys)
        s.models.append({st.model, {{st.location, false}}, {}});
    s.engineries = m_siteDevices;
    for (OutControl &c : s.models[0].controls)
        if (c.hasView)
            c.view.models = all;
    m_p.locations.append(s);

    for (int si = 0; si < m_storeys.size(); ++si) {
        const Storey &st = m_storeys[si];
        OutLocation l;
        l.id = st.location;
        l.code = st.code;
        l.name = st.name;
        l.path = {SiteLocation, st.location};
        const QVector<OutModelPlacement> models = placements(si, false);
        const QVector3D lo(float(st.footprint.left()), float(st.footprint.top()), float(st.elevation));
        const QVector3D hi(float(st.footprint.right()), float(st.footprint.bottom()),
                           float(st.elevation + st.wallHeight));
        const QJsonObject so = m_d.value(QStringLiteral("storeys")).toArray().at(0).toObject();
        const auto a = angles(QJsonValue(), {{-65, 58}, {115, 58}}, st.where);
        for (int i = 0; i < a.size(); ++i)
            l.views.append(view(lo, hi, a[i].first, a[i].second,
                                i == 0 ? st.name : QStringLiteral("%1 (%2)").arg(st.name).arg(i + 1),
                                models));
        OutLocationModel m;
        m.modelId = st.model;
        for (int ri : st.rooms)
            m.transitions.append({m_rooms[ri].location, false});
        m.controls = st.controls;
        for (OutControl &c : m.controls)
            if (c.hasView)
                c.view.models = models;
        l.models.append(m);
        int chart = 0;
        for (int ri : st.rooms)
            for (int id : m_rooms[ri].devices)
                for (const OutEnginery &e : m_p.engineries)
                    if (e.id == id && e.type == QLatin1String("TemperatureSensor") && !chart)
                        chart = id;
        if (chart)
            l.views[0].widgets.append(chartWidget(chart));
        l.engineries = scenarioIds;
        m_p.locations.append(l);
        Q_UNUSED(so)
    }

    for (const Room &r : m_rooms) {
        const Storey &st = m_storeys[r.storey];
        OutLocation l;
        l.id = r.location;
        l.code = r.code;
        l.name = r.name;
        l.path = {SiteLocation, st.location, r.location};
        const QVector<OutModelPlacement> models = placements(r.storey, false);
        const QRectF b = r.poly.boundingRect();
        const QVector3D lo(float(b.left() - 20), float(b.top() - 20), float(st.elevation));
        const QVector3D hi(float(b.right() + 20), float(b.bottom() + 20),
                           float(st.elevation + st.wallHeight * 0.6));
        const auto a = angles(r.json.value(QStringLiteral("views")), {{-70, 62}, {-120, 60}, {60, 70}},
                              r.where + ".views");
        for (int i = 0; i < a.size(); ++i)
            l.views.append(view(lo, hi, a[i].first, a[i].second,
                                i == 0 ? r.name : QStringLiteral("%1 (%2)").arg(r.name).arg(i + 1), models));
        OutLocationModel m;
        m.modelId = st.model;
        for (int n : r.neighbours)
            m.transitions.append({m_rooms[n].location, true});
        m.controls = r.controls;
        for (OutControl &c : m.controls)
            if (c.hasView)
                c.view.models = models;
        l.models.append(m);
        for (int id : r.devices) {
            const OutEnginery *e = nullptr;
            for (const OutEnginery &x : m_p.engineries)
                if (x.id == id)
                    e = &x;
            if (e && e->type == QLatin1String("Camera") && l.views[0].widgets.isEmpty())
                l.views[0].widgets.append(cameraWidget(id));
            if (e && e->type == QLatin1String("TemperatureSensor") && l.views.size() > 1 &&
                l.views[1].widgets.isEmpty())
                l.views[1].widgets.append(chartWidget(id));
        }
        l.engineries = r.devices + scenarioIds;
        m_p.locations.append(l);
    }
    Q_UNUSED(firstTemperature)
}

void Compiler::buildGroups()
{
    QMap<int, const OutEnginery *> byId;
    for (const OutEnginery &e : m_p.engineries)
        byId.insert(e.id, &e);
    int next = FirstGroup;
    auto makeGroups = [&](int location, const QVector<int> &devices) {
        const QStringList kinds{"Lighting", "Climate", "Mechanics", "Alarm", "Handling"};
        for (const QString &kind : kinds) {
            OutGroup g;
            g.kind = kind;
            g.locationId = location;
            bool temp = false, thermo = false, fan = false, floor = false;
            for (int id : devices) {
                const OutEnginery *e = byId.value(id);
                if (!e || groupOf(e->type) != kind)
                    continue;
                g.members.append(id);
                temp |= e->type == QLatin1String("TemperatureSensor");
                thermo |= e->type == QLatin1String("Thermoregulator");
                fan |= e->type == QLatin1String("Fan");
                floor |= e->type == QLatin1String("HeatedFloor");
            }
            if (g.members.isEmpty())
                continue;
            if (kind == QLatin1String("Climate")) {
                g.hasTemperature = temp;
                g.hasThermoregulator = thermo;
                g.hasFan = fan;
                g.hasHeatedFloor = floor;
            }
            g.id = next++;
            m_p.groups.append(g);
        }
    };
    makeGroups(SiteLocation, m_siteDevices);
    for (const Storey &st : m_storeys) {
        // The storey's own groups cover its lights and its alarm sensors.
        QVector<int> devices;
        for (int ri : st.rooms)
            for (int id : m_rooms[ri].devices) {
                const OutEnginery *e = byId.value(id);
                if (e && (groupOf(e->type) == QLatin1String("Lighting") ||
                          groupOf(e->type) == QLatin1String("Alarm")))
                    devices.append(id);
            }
        makeGroups(st.location, devices);
    }
    for (const Room &r : m_rooms)
        makeGroups(r.location, r.devices);
}

} // namespace

OutProject BuildingCompiler::compile(const QJsonObject &description)
{
    return Compiler(description).run();
}

OutProject BuildingCompiler::compileFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DescriptionError(path + QStringLiteral(": ") + file.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        throw DescriptionError(
            path + QStringLiteral(": JSON error at byte %1: %2").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject())
        throw DescriptionError(path + QStringLiteral(": the description must be a JSON object"));
    return compile(doc.object());
}

} // namespace Vrel::Glent::Tools::Building
