/*
 * Base for the equipment responders. report() posts a state change to the building, after the
 * building's answer delay when that delay is positive; after() runs an action later on a
 * single-shot child timer; refuse() logs a command that is ignored.
 */
#include "Responder.h"

#include "Building.h"
#include "Console.h"

#include <QTimer>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

Responder::Responder(Building &building, QObject *parent) : QObject(parent), m_building(building) {}

void Responder::report(const Variable &variable)
{
    const int delay = m_building.answerDelayMs();
    if (delay <= 0) {
        m_building.state().post(variable);
        return;
    }
    // The variable is captured by value, so the delayed post uses it exactly as it was given.
    after(delay, [this, variable] { m_building.state().post(variable); });
}

void Responder::report(const Device &device, quint32 channel, const Value &value)
{
    report(Variable(device.variable(channel), value));
}

void Responder::after(int ms, std::function<void()> action)
{
    // The timer is a child of the responder, so deleting the responder deletes any pending timers
    // before their actions run.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(ms);
}

void Responder::refuse(const Variable &command, const QString &reason) const
{
    complain(QStringLiteral("COMMAND %1 ignored: %2").arg(describe(command), reason));
}

} // namespace Vrel::Glent::Sim
