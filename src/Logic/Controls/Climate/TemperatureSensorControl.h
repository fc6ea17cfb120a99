#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Engine {
class Surface;
}

namespace Vrel::Glent::Logic::Engineries::Climate {
class TemperatureSensorObject;
}

namespace Vrel::Glent::Logic::Controls::Climate {

// The temperature zone of a sensor (surface "S"): filled with the temperature's colour on the ramp,
// transparent while the reading is invalid, and shown only while the climate group is the exclusive
// side bar (it fades in and out with it). Its label shows the temperature; a click on the label asks
// for the sensor's history chart.
class TemperatureSensorControl : public IEngineeringControl3D
{
    Q_OBJECT
    Q_PROPERTY(QString temperature READ temperature NOTIFY temperatureChanged)

public:
    explicit TemperatureSensorControl(Engineries::Climate::TemperatureSensorObject *sensor,
                                      QObject *parent = nullptr);
    ~TemperatureSensorControl() override;

    // The label text ("+<b>21.3</b>°C", "-" when invalid).
    QString temperature() const;
    QString labelText() const override { return temperature(); }
    double celsius() const;
    // The zone colour the sensor's reading gives.
    QColor getColor() const;
    bool monopoly() const { return m_monopoly; }

signals:
    void temperatureChanged();
    // The climate group became the only side bar shown: the label is asked for (through the object's
    // host when the placement has a label point).
    void labelRequested();
    // The label was clicked on an active control: the history chart of the sensor is wanted.
    void graphRequested(Vrel::Glent::Logic::Engineries::Climate::TemperatureSensorObject *sensor);

public slots:
    void initSurfaces(bool active) override;
    void Awake() override;
    void updateColors() override;
    void progressState(int startState, int targetState, float progress) override;
    void setMonopoly() override;
    void labelClicked() override;

private:
    Engineries::Climate::TemperatureSensorObject *m_sensor;
    Engine::Surface *m_surface = nullptr;
    bool m_monopoly = false;
};

} // namespace Vrel::Glent::Logic::Controls::Climate
