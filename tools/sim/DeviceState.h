#pragma once

#include "Synchronizer/Variable.h"

#include <QMap>
#include <QObject>
#include <QVector>

namespace Vrel::Glent::Sim {

// The state of the building: the current value of every feedback channel the simulated devices
// have. It belongs to the server, so it outlives connections: a panel that comes back finds the
// building as it left it. Changes are printed ("STATE DEVICE CHANNEL VALUE") and reported to every
// connected panel.
class DeviceState : public QObject
{
    Q_OBJECT

public:
    explicit DeviceState(QObject *parent = nullptr);

    // The feedback channels and their values before anything happened. Channels already known keep
    // their current value; channels not named any more are forgotten.
    void setChannels(const QVector<Synchronizer::Variable> &channels);
    bool has(quint32 id) const { return m_channels.contains(id); }
    // The current variable of a channel (an invalid, empty one when the channel is unknown).
    Synchronizer::Variable current(quint32 id) const { return m_channels.value(id); }
    // Every channel, ordered by identifier.
    QVector<Synchronizer::Variable> snapshot() const;
    int size() const { return m_channels.size(); }

    // A change the controller makes: printed, kept when the channel is known, and reported to the
    // panels (the changes of one event-loop turn go out together).
    void post(const Synchronizer::Variable &variable);
    // The same, printed as "STATE " and `summary` in place of the value (a long text).
    void post(const Synchronizer::Variable &variable, const QString &summary);
    // A value a scenario sends itself: printed and kept when the channel is known, not reported
    // again. True when it was kept.
    bool record(const Synchronizer::Variable &variable);

signals:
    void reported(const QVector<Synchronizer::Variable> &variables);

private:
    void flush();

    QMap<quint32, Synchronizer::Variable> m_channels;
    QVector<Synchronizer::Variable> m_pending;
};

} // namespace Vrel::Glent::Sim
