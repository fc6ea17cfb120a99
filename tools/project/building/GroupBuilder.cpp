// Groups: per location, one group of each kind (lighting, climate, mechanics, alarm, handling) that
// has members. A storey's groups cover only its rooms' lights, climate equipment and alarm sensors,
// so a storey view has the side bars of the zones it shows.
#include "Compiler.h"

#include "EquipmentKinds.h"

namespace Vrel::Glent::Tools::Building {

void Compiler::buildGroups()
{
    QMap<int, const OutEnginery *> byId;
    for (const OutEnginery &e : m_p.engineries)
        byId.insert(e.id, &e);
    addGroups(SiteLocation, m_siteDevices, byId);
    for (const Storey &st : m_storeys) {
        QVector<int> devices;
        for (int ri : st.rooms)
            for (int id : m_rooms[ri].devices) {
                const OutEnginery *e = byId.value(id);
                if (e && (EquipmentKinds::groupOf(e->type) == QLatin1String("Lighting") ||
                          EquipmentKinds::groupOf(e->type) == QLatin1String("Climate") ||
                          EquipmentKinds::groupOf(e->type) == QLatin1String("Alarm")))
                    devices.append(id);
            }
        addGroups(st.location, devices, byId);
    }
    for (const Room &r : m_rooms)
        addGroups(r.location, r.devices, byId);
}

// A climate group also tells which kinds of climate equipment it holds.
void Compiler::addGroups(int location, const QVector<int> &devices,
                         const QMap<int, const OutEnginery *> &byId)
{
    const QStringList kinds{"Lighting", "Climate", "Mechanics", "Alarm", "Handling"};
    for (const QString &kind : kinds) {
        OutGroup g;
        g.kind = kind;
        g.locationId = location;
        bool temp = false, thermo = false, fan = false, floor = false;
        for (int id : devices) {
            const OutEnginery *e = byId.value(id);
            if (!e || EquipmentKinds::groupOf(e->type) != kind)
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
        g.id = m_nextGroup++;
        m_p.groups.append(g);
    }
}

} // namespace Vrel::Glent::Tools::Building
