/*
 * Builds the fixed option tables of the four thermostat settings and looks project option names up
 * in them. Each table is made once, in value order, by numbering a name list from 0 and deriving
 * each icon key from a per-setting prefix; find scans one table by exact name, and of filters a
 * project list through find.
 */
#include "Logic/Engineries/Climate/ThermoOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Climate {

namespace {

// The position in the list is the controller value, and the icon key is the prefix plus the name;
// for example, "Mode" and "Cooling" give value 2 and "ModeCooling".
QVector<ThermoOption> table(std::initializer_list<const char *> names, const char *prefix)
{
    QVector<ThermoOption> out;
    int value = 0;
    for (const char *name : names) {
        const QString text = QString::fromLatin1(name);
        out.append({text, value++, QString::fromLatin1(prefix) + text});
    }
    return out;
}

QVector<ThermoOption> fanTable()
{
    QVector<ThermoOption> out = table({"Manual", "Auto", "High", "Medium", "Low", "Top"}, "FanSpeedMode");
    // "High" sits at index 2, and its key is replaced, so it is "FanSpeedModeHi", not the derived
    // "FanSpeedModeHigh".
    out[2].icon = QStringLiteral("FanSpeedModeHi");
    return out;
}

} // namespace

const QVector<ThermoOption> &ThermoOptions::all(ThermostatState::Setting which)
{
    // Indexed by Setting, so the rows must stay in Preset, Mode, FanSpeed, Louver order; built on
    // the first call.
    static const QVector<ThermoOption> tables[ThermostatState::SettingCount] = {
        table({"Manual", "Auto", "Protection", "Day", "Night", "Standby", "Comfort"}, "Preset"),
        table({"Manual", "Auto", "Cooling", "Heating", "Drying", "Ventilation", "HeatPlus", "Stop"}, "Mode"),
        fanTable(),
        table({"Manual", "Auto", "Horizontal", "Angle30", "Angle45", "Angle60", "Vertical"}, "LouverMode"),
    };
    return tables[which];
}

ThermoOption ThermoOptions::find(ThermostatState::Setting which, const QString &name)
{
    for (const ThermoOption &option : all(which)) {
        if (option.name == name)
            return option;
    }
    return {name, -1, QString()};
}

QVector<ThermoOption> ThermoOptions::of(ThermostatState::Setting which, const QStringList &names)
{
    QVector<ThermoOption> out;
    for (const QString &name : names) {
        const ThermoOption option = find(which, name);
        // Unknown names come back from find with value -1; repeated known names are kept.
        if (option.value < 0) {
            qDebug().noquote() << "ThermoOptions: unknown option skipped:" << name;
            continue;
        }
        out.append(option);
    }
    return out;
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
