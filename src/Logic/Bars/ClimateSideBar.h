#pragma once

#include "Logic/Bars/IBar.h"
#include "Logic/Engineries/Climate/ThermostatState.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Engineries::Climate {
class ClimateObject;
}

namespace Vrel::Glent::Logic::Bars {

// The climate side bar of a room: shows the room's temperature, the thermoregulator's target with
// its range, the option tables (preset, mode, fan speed, louver) the project lists, and the fan and
// heated-floor switches; the bar's requests go to the room's climate group, and every change the
// group reports is pushed back into the bar.
//
// QML bar (object name "ClimateSideBar"): signals newTmp(real celsius), newPreset(int),
// newMode(int), newFan(int), newLouver(int), fan(), heatedFloor(), thermoreg(), showGraph();
// functions clearModel(model), addToModel(model, value, iconKey), setCurrent(model, value) with the
// models "preset", "mode", "fan" and "louver".
class ClimateSideBar : public IBar
{
    Q_OBJECT

public:
    explicit ClimateSideBar(Engineries::Climate::ClimateObject *group, QObject *parent = nullptr);
    ~ClimateSideBar() override;

    Engineries::Climate::ClimateObject *group() const { return m_group; }

public slots:
    // Wires the bar, fills its range and option tables, shows it and pushes the state once.
    void attach() override;
    // Unwires the bar and hides it.
    void detach() override;
    // Pushes the group's state into the bar.
    void stateChanged();

private slots:
    void newTmp(double celsius);
    void newPreset(int value);
    void newMode(int value);
    void newFan(int value);
    void newLouver(int value);
    void fan();
    void heatedFloor();
    void thermoreg();
    void showGraph();

private:
    void unwire();
    void fillModel(QObject *bar, Engineries::Climate::ThermostatState::Setting which);

    QPointer<Engineries::Climate::ClimateObject> m_group;
    QVector<QMetaObject::Connection> m_links;
};

} // namespace Vrel::Glent::Logic::Bars
