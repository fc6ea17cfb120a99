#pragma once

#include "Logic/Engineries/Climate/TemperatureReading.h"
#include "Logic/Engineries/EngineeringObject.h"

#include <QJsonObject>
#include <QTimer>

namespace Vrel::Glent::Logic::Engineries::Climate {

// A room temperature sensor. Channels: 0 feedback temperature (INT hundredths of a kelvin), 1 command
// chart request (JSON text), 2 feedback chart reply (JSON text).
//
// In loopback mode it makes up its own readings: it starts somewhere between 5 and 34 °C and walks
// by half a kelvin every `CoreOptions::TempDemoUpdate()` milliseconds (held still when that is 0),
// turning back at 5 and 35 °C.
class TemperatureSensorObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(double temperature READ temperature NOTIFY changed)
    Q_PROPERTY(double celsius READ celsius NOTIFY changed)
    Q_PROPERTY(bool temperatureValid READ isValid NOTIFY changed)

public:
    enum Channel : unsigned { IdxTemperature = 0, IdxChartRequest = 1, IdxChartReply = 2 };

    // The loopback walk: its bounds (kelvin) and step.
    static constexpr double DemoLow = 278.15;
    static constexpr double DemoHigh = 308.15;
    static constexpr double DemoStep = 0.5;

    TemperatureSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                            QObject *parent = nullptr);
    ~TemperatureSensorObject() override;

    double temperature() const { return m_reading.kelvin; }
    double celsius() const { return m_reading.celsius(); }
    const TemperatureReading &reading() const { return m_reading; }
    bool isValid() const override { return m_reading.valid; }
    double driftStep() const { return m_step; }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

signals:
    // A history reply of the controller, for the chart that asked.
    void chartReply(const QJsonObject &reply);

public slots:
    void chartRequest(const QDateTime &start, double stepSize, int count);

private slots:
    // One step of the loopback walk.
    void updateTemperature();

private:
    TemperatureReading m_reading;
    double m_step = DemoStep;
    QTimer m_demoTimer;
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
