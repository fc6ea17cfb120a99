// Storeys and rooms as the description lists them. A storey entry with "repeat" stands for that
// many storeys stacked one height apart; "{n}" in its names becomes each storey's number and its
// room keys get "@n".
#include "Compiler.h"

#include "DescriptionValues.h"

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;

// The array must not be empty. Its entries are read in order, each under a path such as
// "storeys[0]" that error messages name.
void Compiler::readStoreys()
{
    const QJsonArray storeys = m_d.value(QStringLiteral("storeys")).toArray();
    if (storeys.isEmpty())
        fail(QStringLiteral("storeys"), QStringLiteral("at least one storey is required"));
    for (int i = 0; i < storeys.size(); ++i)
        readStorey(storeys[i].toObject(), QStringLiteral("storeys[%1]").arg(i));
}

void Compiler::readStorey(const QJsonObject &so, const QString &where)
{
    // repeat defaults to 1 and must lie within 1 to 50.
    const int repeat = int(num(so.value(QStringLiteral("repeat")), where + ".repeat", 1));
    if (repeat < 1 || repeat > 50)
        fail(where + ".repeat", QStringLiteral("must be 1 to 50"));
    // The first number defaults to the count of storeys already read. Elevation defaults to 0 for
    // the first storey and otherwise to the last storey's elevation plus 300.
    const int first = int(num(so.value(QStringLiteral("number")), where + ".number", m_storeys.size()));
    const double elevation = num(so.value(QStringLiteral("elevation")), where + ".elevation",
                                 m_storeys.isEmpty() ? 0.0 : m_storeys.last().elevation + 300);
    const double height = num(so.value(QStringLiteral("height")), where + ".height", 300);
    const QJsonArray rooms = so.value(QStringLiteral("rooms")).toArray();
    // Every copy of a repeated storey shares this one rooms list.
    if (rooms.isEmpty())
        fail(where + ".rooms", QStringLiteral("at least one room is required"));
    for (int k = 0; k < repeat; ++k) {
        const int n = first + k;
        Storey s;
        s.where = where;
        s.number = n;
        s.name = numbered(text(so.value(QStringLiteral("name")), where + ".name", {}, true), n);
        s.code = numbered(text(so.value(QStringLiteral("code")), where + ".code", QString::number(n)), n);
        // Each copy rises by one height, so elevation 0, height 280 and repeat 3 give 0, 280 and
        // 560.
        s.elevation = elevation + k * height;
        s.wallHeight = num(so.value(QStringLiteral("wallHeight")), where + ".wallHeight", m_wallHeight);
        s.slab = num(so.value(QStringLiteral("slab")), where + ".slab", 20);
        // Both ids come from the storey's index, which is taken before the append, so each copy
        // gets the next one.
        s.location = FirstStorey + m_storeys.size();
        s.model = FirstStorey + m_storeys.size();
        for (int r = 0; r < rooms.size(); ++r)
            readRoom(rooms[r].toObject(), where + QStringLiteral(".rooms[%1]").arg(r), s, r, repeat > 1);
        m_storeys.append(std::move(s));
    }
}

// s is the storey being read: the room joins it, and the room's number in it (index + 1) makes the
// default room code.
void Compiler::readRoom(const QJsonObject &ro, const QString &where, Storey &s, int index, bool repeated)
{
    Room room;
    room.where = where;
    room.json = ro;
    // The key defaults to the room's path. In a repeated storey it gains "@n", as in
    // "storeys[1].rooms[0]@3".
    room.key = text(ro.value(QStringLiteral("key")), room.where + ".key", room.where);
    if (repeated)
        room.key += QStringLiteral("@%1").arg(s.number);
    room.name = numbered(text(ro.value(QStringLiteral("name")), room.where + ".name", {}, true), s.number);
    // The default code joins the storey code and the room's position, so storey code "2" and index
    // 2 give "2.3".
    room.code = numbered(text(ro.value(QStringLiteral("code")), room.where + ".code",
                              s.code + QLatin1Char('.') + QString::number(index + 1)),
                         s.number);
    room.poly = polygon(ro.value(QStringLiteral("polygon")), room.where + ".polygon");
    room.floor = color(ro.value(QStringLiteral("floor")), room.where + ".floor", QColor(0xd8, 0xcf, 0xc0));
    // The storey is appended only after its rooms are read, so its future index is
    // m_storeys.size().
    room.storey = m_storeys.size();
    room.location = FirstRoom + m_rooms.size();
    // A duplicate is caught before insertion, so the first room to use a key keeps it in the map.
    if (m_roomByKey.contains(room.key))
        fail(room.where + ".key", QStringLiteral("duplicate room key ") + room.key);
    m_roomByKey.insert(room.key, m_rooms.size());
    s.rooms.append(m_rooms.size());
    // The footprint grows as the union of the rooms' bounding rectangles and later frames the
    // storey's views.
    s.footprint |= room.poly.boundingRect();
    m_rooms.append(room);
}

} // namespace Vrel::Glent::Tools::Building
