// Equipment: each piece of a room's or the site's list becomes one device (or one per window, or
// one per grid place) with the control surfaces the panel colours and touches, a label, and a
// control in its location.
#include "Compiler.h"

#include "DescriptionValues.h"
#include "EquipmentKinds.h"
#include "PlaneGeometry.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;
using Piece = MeshBuilder::Piece;

namespace {

QVector3D v3(const QPointF &p, double z)
{
    return PlaneGeometry::at(p, z);
}

// A lamp's pool of light on the floor.
void drawLight(MeshBuilder &mesh, const QString &type, int id, const QPointF &at, double r, double z)
{
    if (type == QLatin1String("SwitchingLight")) {
        mesh.disc(Piece::surface(id, "S"), at, r, z + 3);
        mesh.disc(Piece::surface(id, "C"), at, r * 0.5, z + 4, 12);
    } else if (type == QLatin1String("RgbLight")) {
        mesh.disc(Piece::surface(id, "R"), at, r * 0.55, z + 3.5);
        mesh.ring(Piece::surface(id, "S"), at, r * 0.6, r, z + 3);
    } else { // dimming and dynamic lights
        mesh.disc(Piece::surface(id, "S"), at, r, z + 3);
    }
    mesh.label(id, v3(at, z + 5));
}

// A motion sensor covers a sector of floor; a contact on a window a strip of floor in front of it.
void drawIntruderSensor(MeshBuilder &mesh, const QJsonObject &e, const QString &w, int id, const QPointF &at,
                        const Compiler::Window *win, double r, double z)
{
    if (win) {
        const QPointF in = win->inward * (win->thickness / 2 + 40);
        const QPointF o = win->inward * (win->thickness / 2);
        mesh.polygon(Piece::surface(id, "Z"),
                     QPolygonF(QVector<QPointF>{win->a + o, win->b + o, win->b + in, win->a + in}), z + 3.5);
        mesh.label(id, v3((win->a + win->b) / 2 + in / 2, z + 5));
    } else {
        const double dir = num(e.value(QStringLiteral("dir")), w + ".dir", 90);
        const double spread = num(e.value(QStringLiteral("spread")), w + ".spread", 90);
        mesh.sector(Piece::surface(id, "Z"), at, dir, spread, r * 3, z + 3.5, 10);
        const double a = qDegreesToRadians(dir);
        mesh.label(id, v3(at + QPointF(std::cos(a), std::sin(a)) * r * 0.8, z + 5));
    }
}

// Blinds and curtains hang inside the window, shutters outside; a curtain is wider and taller than
// its window. Every strip has both faces, so the piece shows from inside and outside.
void drawWindowCovering(MeshBuilder &mesh, const QString &type, int id, const Compiler::Window &win,
                        double floorZ, double ceilingZ)
{
    const bool curtain = type == QLatin1String("Curtain");
    const QPointF side = type == QLatin1String("Shutter") ? -win.inward : win.inward;
    const QPointF o1 = side * (win.thickness / 2 + 3), o2 = side * (win.thickness / 2 + 5);
    const QPointF along =
        (win.b - win.a) / std::max(1.0, std::hypot((win.b - win.a).x(), (win.b - win.a).y()));
    const double top = curtain ? std::min(win.top + 20, ceilingZ - 5) : win.top;
    const double bottom = curtain ? floorZ + 5 : win.sill;
    const QPointF a = win.a - along * (curtain ? 20.0 : 0.0);
    const QPointF b = win.b + along * (curtain ? 20.0 : 0.0);
    auto strip = [&](const Piece &p, const QPointF &pa, const QPointF &pb, double lo, double hi,
                     const QPointF &off) {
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
}

} // namespace

void Compiler::placeEquipment(const QJsonArray &list, const QString &where, const Place &place)
{
    for (int i = 0; i < list.size(); ++i) {
        const QString w = where + QStringLiteral("[%1]").arg(i);
        const QJsonObject e = list[i].toObject();
        const QString type = text(e.value(QStringLiteral("type")), w + ".type", {}, true);
        if (!EquipmentKinds::isKnown(type))
            fail(w + ".type", QStringLiteral("unknown equipment type ") + type);
        const QString name = text(e.value(QStringLiteral("name")), w + ".name", {}, true);
        const QJsonValue win = e.value(QStringLiteral("window"));
        if (win.isString() && win.toString() == QLatin1String("all"))
            placeOnWindows(e, w, name, place);
        else if (e.value(QStringLiteral("grid")).isArray())
            placeOnGrid(e, w, name, place);
        else
            placeAlone(e, w, type, name, place);
    }
}

// "window": "all": one device on each window of the room, numbered when there are several.
void Compiler::placeOnWindows(const QJsonObject &e, const QString &w, const QString &name, const Place &place)
{
    Room *room = place.room;
    if (!room)
        fail(w + ".window", QStringLiteral("only rooms have windows"));
    for (int k = 0; k < room->windows.size(); ++k)
        placeOne(e, w, place, {}, k,
                 room->windows.size() > 1 ? name + QStringLiteral(" %1").arg(k + 1) : name);
}

// "grid": [columns, rows]: one device in the middle of each cell of the room's bounding box that
// falls inside the room, numbered.
void Compiler::placeOnGrid(const QJsonObject &e, const QString &w, const QString &name, const Place &place)
{
    const Room *room = place.room;
    const QJsonArray grid = e.value(QStringLiteral("grid")).toArray();
    if (!room)
        fail(w + ".grid", QStringLiteral("a grid needs a room"));
    const int cols = int(num(grid.at(0), w + ".grid[0]")), rows = int(num(grid.at(1), w + ".grid[1]"));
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
            placeOne(e, w, place, p, -1, name + QStringLiteral(" %1").arg(++n));
        }
}

// One device at "at" (in a room, its centre by default) or on the window numbered "window".
void Compiler::placeAlone(const QJsonObject &e, const QString &w, const QString &type, const QString &name,
                          const Place &place)
{
    const Room *room = place.room;
    const QJsonValue win = e.value(QStringLiteral("window"));
    int windowIndex = -1;
    if (win.isDouble()) {
        windowIndex = win.toInt();
        if (!room || windowIndex < 0 || windowIndex >= room->windows.size())
            fail(w + ".window", QStringLiteral("no window %1 in this room").arg(windowIndex));
    }
    QPointF at = room ? PlaneGeometry::centroid(room->poly) : QPointF();
    if (e.contains(QStringLiteral("at")))
        at = point(e.value(QStringLiteral("at")), w + ".at");
    else if (!room && windowIndex < 0 && type != QLatin1String("Thermoregulator") &&
             type != QLatin1String("Fan") && type != QLatin1String("HeatedFloor"))
        fail(w + ".at", QStringLiteral("outdoor equipment needs a place"));
    placeOne(e, w, place, at, windowIndex, name);
}

void Compiler::placeOne(const QJsonObject &e, const QString &w, const Place &place, const QPointF &at,
                        int windowIndex, const QString &name)
{
    Room *room = place.room;
    MeshBuilder &mesh = place.mesh;
    const QString type = e.value(QStringLiteral("type")).toString();
    OutEnginery dev;
    dev.id = m_nextDevice++;
    dev.type = type;
    dev.name = name;
    dev.designation = QString::number(dev.id);
    dev.locationId = room ? room->location : SiteLocation;
    const double r = num(e.value(QStringLiteral("r")), w + ".r", 100);
    registerKey(text(e.value(QStringLiteral("key")), w + ".key"), w, room, dev.id);
    OutControl control;
    control.objectId = dev.id;
    const double z = place.floorZ;
    const int id = dev.id;
    const Window *win = windowIndex >= 0 ? &room->windows.at(windowIndex) : nullptr;

    if (type.endsWith(QLatin1String("Light"))) {
        drawLight(mesh, type, id, at, r, z);
    } else if (type == QLatin1String("FireSensor") || type == QLatin1String("LeakageSensor")) {
        mesh.disc(Piece::surface(id, "Z"), at, type == QLatin1String("FireSensor") ? r * 0.8 : r * 0.5,
                  z + 3.5);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("IntruderSensor")) {
        drawIntruderSensor(mesh, e, w, id, at, win, r, z);
    } else if (type == QLatin1String("TemperatureSensor")) {
        // In a room the whole floor shows the temperature; outdoors a wide disc.
        if (room)
            mesh.polygon(Piece::surface(id, "S"), room->poly, z + 2);
        else
            mesh.disc(Piece::surface(id, "S"), at, r * 3, z + 2);
        mesh.label(id, v3(at, z + 5));
    } else if (type == QLatin1String("Blind") || type == QLatin1String("Curtain") ||
               type == QLatin1String("Shutter")) {
        if (!win)
            fail(w + ".window", QStringLiteral("blinds, curtains and shutters sit on a window"));
        drawWindowCovering(mesh, type, id, *win, z, place.ceilingZ);
    } else if (type == QLatin1String("Camera") || type == QLatin1String("DoorPhone")) {
        mountCamera(e, w, place, at, dev, control);
    } else if (type == QLatin1String("Door") || type == QLatin1String("Turnstile")) {
        // An access point: a disc on the floor where it stands; cards shown there pop up beside it.
        mesh.disc(Piece::surface(id, type == QLatin1String("Door") ? "F" : "G"), at, r * 0.6, z + 3);
        mesh.label(id, v3(at, z + 5));
    }
    // Thermoregulators, fans and heated floors draw nothing; their controls still join the location.
    m_p.engineries.append(dev);
    place.controls.append(control);
    if (room)
        room->devices.append(dev.id);
    else
        m_siteDevices.append(dev.id);
}

// Equipment keys are unique across the building; on a repeated storey the key takes the storey's
// "@n" from its room.
void Compiler::registerKey(const QString &key, const QString &w, const Room *room, int device)
{
    if (key.isEmpty())
        return;
    const QString k =
        room && room->key.contains(QLatin1Char('@')) ? key + room->key.mid(room->key.indexOf('@')) : key;
    if (m_deviceByKey.contains(k))
        fail(w + ".key", QStringLiteral("duplicate equipment key ") + k);
    m_deviceByKey.insert(k, device);
}

// Cameras and door phones: a small box at "at" (height from the floor as the third value), a beam
// towards "look", and a control that opens the view through the device.
void Compiler::mountCamera(const QJsonObject &e, const QString &w, const Place &place, const QPointF &at,
                           OutEnginery &dev, OutControl &control)
{
    MeshBuilder &mesh = place.mesh;
    const bool camera = dev.type == QLatin1String("Camera");
    const int id = dev.id;
    const double z = place.floorZ;
    const QJsonArray atA = e.value(QStringLiteral("at")).toArray();
    const double h = atA.size() > 2 ? atA[2].toDouble() : (camera ? place.ceilingZ - z - 20 : 150);
    const QVector3D pos = v3(at, z + h);
    const QJsonArray look = e.value(QStringLiteral("look")).toArray();
    if (look.size() < 2)
        fail(w + ".look", QStringLiteral("[x, y] or [x, y, z] is required"));
    const QVector3D target =
        v3(QPointF(look[0].toDouble(), look[1].toDouble()), z + (look.size() > 2 ? look[2].toDouble() : 0));
    const float s = camera ? 12.0f : 10.0f;
    mesh.box(Piece::surface(id, "F"), pos - QVector3D(s, s, s * 0.8f), pos + QVector3D(s, s, s * 0.8f));
    const QVector3D dir = (target - pos).normalized();
    const float len = std::min(260.0f, (target - pos).length());
    mesh.beam(Piece::surface(id, "Z"), pos + dir * s, pos + dir * len, len * 0.45, len * 0.3);
    mesh.label(id, pos + QVector3D(0, 0, 20));
    if (camera) {
        dev.url = text(e.value(QStringLiteral("url")), w + ".url",
                       QStringLiteral("rtsp://127.0.0.1:8554/camera%1").arg(dev.id));
        if (!m_firstCamera)
            m_firstCamera = dev.id;
        if (place.room)
            place.room->hasCamera = true;
    } else {
        // The door phone is the next device in the list; its camera is found once all are placed.
        m_doorPhoneCamera.append(
            qMakePair(m_p.engineries.size(), text(e.value(QStringLiteral("camera")), w + ".camera")));
    }
    control.hasView = true;
    control.view.eye = pos - dir * 30 + QVector3D(0, 0, 10);
    control.view.target = target;
    control.view.title = dev.name;
}

} // namespace Vrel::Glent::Tools::Building
