#pragma once

#include "Logic/Engineries/Climate/ThermostatState.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Climate {

// The option names a project may list for a thermoregulator, with the value the controller takes
// for each and the key of its pictures (the key plus ".svg" while the thermoregulator is on, plus
// "Off.svg" while it is off).
struct ThermoOption
{
    QString name;
    int value = -1;
    QString icon;
};

class ThermoOptions
{
public:
    // The known option of that name, or an option with value -1 and no icon.
    static ThermoOption find(ThermostatState::Setting which, const QString &name);
    // The options of a project list in its order. A name the panel does not know is left out with
    // a debug line, so nothing can ever send it.
    static QVector<ThermoOption> of(ThermostatState::Setting which, const QStringList &names);
    // Every known option of a setting, in value order.
    static const QVector<ThermoOption> &all(ThermostatState::Setting which);
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
