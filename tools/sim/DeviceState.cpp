/*
 * Holds the current value of each known feedback channel and batches the changes that post makes
 * into one reported signal per event-loop turn. record stores a value without reporting it.
 */
#include "DeviceState.h"

#include "Console.h"

#include <QTimer>

namespace Vrel::Glent::Sim {

using Synchronizer::Variable;

DeviceState::DeviceState(QObject *parent) : QObject(parent) {}

void DeviceState::setChannels(const QVector<Variable> &channels)
{
    // The map is rebuilt from the new list: a known id keeps its current variable, a new id takes
    // the initial value given, and ids absent from the list are dropped.
    QMap<quint32, Variable> next;
    for (const Variable &channel : channels)
        next.insert(channel.getId(), m_channels.value(channel.getId(), channel));
    m_channels.swap(next);
}

QVector<Variable> DeviceState::snapshot() const
{
    QVector<Variable> out;
    out.reserve(m_channels.size());
    for (const Variable &variable : m_channels)
        out.append(variable);
    return out;
}

void DeviceState::post(const Variable &variable)
{
    post(variable, describe(variable));
}

void DeviceState::post(const Variable &variable, const QString &summary)
{
    say(QStringLiteral("STATE ") + summary);
    const auto found = m_channels.find(variable.getId());
    if (found != m_channels.end())
        *found = variable;
    // Only the first post of a turn schedules flush, so later posts join the same batch. Channels
    // that are not stored are still added to the batch and reported.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &DeviceState::flush);
    m_pending.append(variable);
}

bool DeviceState::record(const Variable &variable)
{
    const auto found = m_channels.find(variable.getId());
    if (found == m_channels.end())
        return false;
    *found = variable;
    say(QStringLiteral("STATE ") + describe(variable));
    return true;
}

void DeviceState::flush()
{
    QVector<Variable> batch;
    // Swapping empties m_pending before the signal goes out, so a post from a slot of reported
    // starts a new batch and schedules another flush.
    batch.swap(m_pending);
    if (!batch.isEmpty())
        emit reported(batch);
}

} // namespace Vrel::Glent::Sim
