/*
 * Binds a room's climate group to the "ClimateSideBar" QML bar. attach wires the bar's signals by
 * name to the private slots, which forward each request to the group. It also connects the group's
 * stateChanged back to stateChanged, which rewrites every bar property and current selection. All
 * connections are kept in m_links, so detach, a second attach and the destructor remove exactly
 * those. Temperatures cross to the bar in Celsius and are offset by ZeroCelsius on the group side.
 */
#include "Logic/Bars/ClimateSideBar.h"

#include "Logic/Engineries/Climate/ClimateObject.h"
#include "Logic/Engineries/Climate/TemperatureReading.h"
#include "Logic/Engineries/Climate/ThermoOptions.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Bars {

using Engineries::Climate::ClimateObject;
using Engineries::Climate::TemperatureReading;
using Engineries::Climate::ThermoOption;
using Engineries::Climate::ThermoOptions;
using Engineries::Climate::ThermostatState;

namespace {

// The bar's model and visibility property of each option table, in ThermostatState order.
const char *const ModelNames[ThermostatState::SettingCount] = {"preset", "mode", "fan", "louver"};
// Indexed by Setting like ModelNames; a false value hides that option table in the bar.
const char *const ShowProperties[ThermostatState::SettingCount] = {"showThermoregPreset", "showThermoregMode",
                                                                   "showThermoregFan", "showThermoregLouver"};

// QML signal (bar) → slot of the binding.
struct Wire
{
    const char *signal;
    const char *slot;
};
// String-based connections, so a QML bar lacking one of these signals yields an invalid connection
// rather than a compile error.
const Wire Wires[] = {
    {SIGNAL(newTmp(double)), SLOT(newTmp(double))}, {SIGNAL(newPreset(int)), SLOT(newPreset(int))},
    {SIGNAL(newMode(int)), SLOT(newMode(int))},     {SIGNAL(newFan(int)), SLOT(newFan(int))},
    {SIGNAL(newLouver(int)), SLOT(newLouver(int))}, {SIGNAL(fan()), SLOT(fan())},
    {SIGNAL(heatedFloor()), SLOT(heatedFloor())},   {SIGNAL(thermoreg()), SLOT(thermoreg())},
    {SIGNAL(showGraph()), SLOT(showGraph())},
};

} // namespace

ClimateSideBar::ClimateSideBar(ClimateObject *group, QObject *parent)
    : IBar(QStringLiteral("ClimateSideBar"), parent), m_group(group)
{
}

ClimateSideBar::~ClimateSideBar()
{
    unwire();
}

void ClimateSideBar::unwire()
{
    // Disconnecting by handle removes only the stored links and leaves any other connection
    // between bar, group and this object in place.
    for (const QMetaObject::Connection &link : qAsConst(m_links))
        disconnect(link);
    m_links.clear();
}

void ClimateSideBar::attach()
{
    unwire(); // attaching twice wires once
    QObject *bar = QmlBar();
    if (!bar || !m_group)
        return;
    for (const Wire &wire : Wires) {
        const QMetaObject::Connection link = connect(bar, wire.signal, this, wire.slot);
        // Only valid connections are stored; a signal missing from the bar is skipped without
        // notice.
        if (link)
            m_links.append(link);
    }
    m_links.append(
        connect(m_group.data(), &ClimateObject::stateChanged, this, &ClimateSideBar::stateChanged));

    // The group keeps temperatures as ZeroCelsius plus degrees, and the bar gets plain degrees: a
    // minimum of ZeroCelsius + 16 shows as 16. The step is a difference, so it needs no offset.
    const auto &range = m_group->thermostat().target;
    bar->setProperty("targetTmpVisible", range.present);
    if (range.present) {
        bar->setProperty("tmpMin", range.minimum - TemperatureReading::ZeroCelsius);
        bar->setProperty("tmpMax", range.maximum - TemperatureReading::ZeroCelsius);
        bar->setProperty("tmpStep", range.step);
    }
    for (int which = 0; which < ThermostatState::SettingCount; ++which)
        fillModel(bar, ThermostatState::Setting(which));
    bar->setProperty("active", true);
    // Pushed last, after the tables are filled, so setCurrent can select among their options.
    stateChanged();
}

void ClimateSideBar::fillModel(QObject *bar, ThermostatState::Setting which)
{
    const auto &list = ThermostatState::list(m_group->thermostat(), which);
    bar->setProperty(ShowProperties[which], list.present);
    // An absent table is only hidden; entries it held before are not cleared.
    if (!list.present)
        return;
    const QVariant model = QString::fromLatin1(ModelNames[which]);
    // Cleared first, so attaching again does not append the options a second time.
    QMetaObject::invokeMethod(bar, "clearModel", Q_ARG(QVariant, model));
    // Names the panel does not know are left out (with a debug line), so none can be chosen.
    for (const ThermoOption &option : ThermoOptions::of(which, list.names))
        QMetaObject::invokeMethod(bar, "addToModel", Q_ARG(QVariant, model), Q_ARG(QVariant, option.value),
                                  Q_ARG(QVariant, option.icon));
}

void ClimateSideBar::detach()
{
    unwire();
    IBar::detach();
}

void ClimateSideBar::stateChanged()
{
    // Runs on the group's signal and once from attach; does nothing once the bar or the group is
    // gone.
    QObject *bar = QmlBar();
    if (!bar || !m_group)
        return;
    const ClimateObject &g = *m_group;
    bar->setProperty("currentTemperature", g.temperature() - TemperatureReading::ZeroCelsius);
    bar->setProperty("currentTmpConsistency", g.temperatureValid());
    bar->setProperty("fanIsOn", g.fanOn());
    bar->setProperty("heatedFloorIsOn", g.heatedFloorOn());
    bar->setProperty("thermoregulatorIsOn", g.thermoregulatorOn());
    bar->setProperty("thermoTarget", g.thermoTarget() - TemperatureReading::ZeroCelsius);
    bar->setProperty("thermoTargetConsistency", g.thermoTargetValid());
    bar->setProperty("hasTemperature", g.hasTemperature());
    bar->setProperty("hasThermoregulators", g.hasThermoregulator());
    bar->setProperty("hasFans", g.hasFan());
    bar->setProperty("hasHeatedFloors", g.hasHeatedFloor());
    // In ModelNames order, so index which pairs each current value with its table.
    const int current[ThermostatState::SettingCount] = {g.thermoPreset(), g.thermoMode(), g.thermoFanSpeed(),
                                                        g.thermoLouver()};
    for (int which = 0; which < ThermostatState::SettingCount; ++which)
        QMetaObject::invokeMethod(bar, "setCurrent", Q_ARG(QVariant, QString::fromLatin1(ModelNames[which])),
                                  Q_ARG(QVariant, current[which]));
}

void ClimateSideBar::newTmp(double celsius)
{
    // Back from the bar's Celsius to the group's offset scale: 21.5 becomes ZeroCelsius + 21.5.
    if (m_group)
        m_group->setThermoTarget(celsius + TemperatureReading::ZeroCelsius);
}

void ClimateSideBar::newPreset(int value)
{
    if (m_group)
        m_group->setThermoPreset(value);
}

void ClimateSideBar::newMode(int value)
{
    if (m_group)
        m_group->setThermoMode(value);
}

void ClimateSideBar::newFan(int value)
{
    if (m_group)
        m_group->setThermoFanSpeed(value);
}

void ClimateSideBar::newLouver(int value)
{
    if (m_group)
        m_group->setThermoLouver(value);
}

void ClimateSideBar::fan()
{
    if (m_group)
        m_group->switchFan();
}

void ClimateSideBar::heatedFloor()
{
    if (m_group)
        m_group->switchHeatedFloor();
}

void ClimateSideBar::thermoreg()
{
    if (m_group)
        m_group->switchThermoregulator();
}

void ClimateSideBar::showGraph()
{
    // The group itself is the graph source; without a host the tap does nothing.
    if (m_group && m_group->host())
        m_group->host()->showGraph(m_group);
}

} // namespace Vrel::Glent::Logic::Bars
