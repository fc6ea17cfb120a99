// Scenarios and panels: devices without geometry. Scenarios belong to the site and may show an icon
// in the status bar; a panel sits in the room named by its key, or on the site.
#include "Compiler.h"

#include "DescriptionValues.h"

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;

// Each "scenarios" entry becomes a device on the site. Its id is taken from the m_nextDevice
// counter that panels also draw from, so the ids never collide, and the designation is that id as
// text.
void Compiler::addScenarios()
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
        // A scenario gets a status-bar part only when "icon" is present, and its caption falls
        // back to the scenario's name.
        if (o.contains(QStringLiteral("icon"))) {
            e.hasStatus = true;
            e.statusIcon = int(num(o.value(QStringLiteral("icon")), w + ".icon"));
            // int() truncates first, so 13.7 becomes 13 and passes, while 0 or 14 fails.
            if (e.statusIcon < 1 || e.statusIcon > 13)
                fail(w + ".icon", QStringLiteral("status-bar icons are numbered 1 to 13"));
            e.statusCaption = text(o.value(QStringLiteral("caption")), w + ".caption", e.name);
        }
        // The id also goes into m_siteDevices, which becomes the site location's device list.
        m_p.engineries.append(e);
        m_siteDevices.append(e.id);
    }
}

void Compiler::addPanels()
{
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
        e.serial = text(o.value(QStringLiteral("serial")), w + ".serial", QStringLiteral("GP-%1").arg(e.id));
        e.sipAddress = text(o.value(QStringLiteral("sip")), w + ".sip",
                            QStringLiteral("sip:panel%1@127.0.0.1").arg(e.id));
        e.sipPassword = text(o.value(QStringLiteral("password")), w + ".password");
        // An empty room value puts the panel on the site beside the scenarios.
        if (room.isEmpty()) {
            e.locationId = SiteLocation;
            m_siteDevices.append(e.id);
        } else {
            // m_roomByKey is filled by readRoom, so the storeys must be read before the panels. In
            // a repeated storey the key carries its suffix, as in "hall@2".
            if (!m_roomByKey.contains(room))
                fail(w + ".room", QStringLiteral("no room with key ") + room);
            // The panel's id joins its room's device list, which the room's location later uses
            // for its devices and widgets.
            Room &r = m_rooms[m_roomByKey.value(room)];
            e.locationId = r.location;
            r.devices.append(e.id);
        }
        m_p.engineries.append(e);
    }
}

} // namespace Vrel::Glent::Tools::Building
