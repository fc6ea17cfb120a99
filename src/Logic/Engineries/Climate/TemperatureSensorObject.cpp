/*
 * A temperature sensor that either follows the controller's temperature and chart-reply channels
 * or, in loopback, simulates a reading that walks between DemoLow and DemoHigh by DemoStep. The
 * simulation runs on a single-shot timer that is started again after each step. Every report or
 * step emits changed, which a climate group in loopback listens to for its room mean.
 */
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"

#include "Logic/Controls/Climate/TemperatureSensorControl.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <QRandomGenerator>

namespace Vrel::Glent::Logic::Engineries::Climate {

TemperatureSensorObject::TemperatureSensorObject(const Project::EngineryData &record,
                                                 Synchronizer::VrexManager &link, QObject *parent)
    : EngineeringObject(TemperatureSensor, record, link, parent)
{
    m_demoTimer.setSingleShot(true);
    connect(&m_demoTimer, &QTimer::timeout, this, &TemperatureSensorObject::updateTemperature);
    if (GetCoreOptions()->loopback()) {
        QRandomGenerator *random = QRandomGenerator::global();
        // bounded(30) gives 0 to 29, so the start is 5 to 34 °C in whole degrees.
        m_reading.kelvin = TemperatureReading::ZeroCelsius + 5.0 + double(random->bounded(30));
        m_reading.valid = true;
        // The first direction is chosen at random.
        m_step = random->bounded(2) ? DemoStep : -DemoStep;
        setValid(true);
        // A pace of 0 holds the simulated reading still.
        if (GetCoreOptions()->TempDemoUpdate() > 0)
            m_demoTimer.start(int(GetCoreOptions()->TempDemoUpdate()));
        return;
    }
    listenVariable(IdxTemperature);
    listenVariable(IdxChartReply);
}

TemperatureSensorObject::~TemperatureSensorObject() = default;

void TemperatureSensorObject::updateTemperature()
{
    // The direction reverses only at or beyond a bound while still heading outward, so a start
    // outside the band first walks back in.
    if ((m_reading.kelvin <= DemoLow && m_step < 0) || (m_reading.kelvin >= DemoHigh && m_step > 0))
        m_step = -m_step;
    m_reading.valid = true;
    m_reading.kelvin += m_step;
    setValid(true);
    emit changed();
    // The pace is read again at each step, so a change takes effect at the next one, and 0 stops
    // the walk.
    if (GetCoreOptions()->TempDemoUpdate() > 0)
        m_demoTimer.start(int(GetCoreOptions()->TempDemoUpdate()));
}

void TemperatureSensorObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    if (index == IdxTemperature) {
        m_reading.decode(valid, value);
        // The object's validity follows the reading, so an invalid report makes the whole sensor
        // invalid.
        setValid(m_reading.valid);
    } else if (index == IdxChartReply && valid) {
        try {
            emit chartReply(value.getJSON());
        } catch (const Synchronizer::Value::TypeError &) {
            // A reply of the wrong type is logged and not forwarded; changed is still emitted.
            logTypeError(value);
        }
    }
    emit changed();
}

void TemperatureSensorObject::chartRequest(const QDateTime &start, double stepSize, int count)
{
    sendChartRequest(IdxChartRequest, start, stepSize, count);
}

QSharedPointer<Controls::IEngineeringControl3D> TemperatureSensorObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Climate::TemperatureSensorControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Climate
