#pragma once

#include "DeviceState.h"
#include "DeviceTable.h"

#include <QByteArray>
#include <QObject>

namespace Vrel::Glent::Sim {

// The simulated building: the devices of the project and the state of their feedback channels.
// The server owns it, so the state outlives connections.
class Building : public QObject
{
    Q_OBJECT

public:
    explicit Building(int answerDelayMs, QObject *parent = nullptr);

    // Reads the devices of a project (zip archive or bare) and gives every device that a family
    // simulates its feedback channels; channels that stay keep their state. Bytes equal to the last
    // ones adopted change nothing. New bytes are announced with a summary line, or, when they hold
    // no readable project, with a complaint naming `source`; the building is then empty.
    void adopt(const QString &source, const QByteArray &project);

    const DeviceTable &table() const { return m_table; }
    DeviceState &state() { return m_state; }
    int answerDelayMs() const { return m_answerDelayMs; }
    // "N devices, G groups, S simulated (Fan 1, Scenario 2), C feedback channels".
    QString summary() const;

private:
    DeviceTable m_table;
    DeviceState m_state;
    int m_answerDelayMs;
    QByteArray m_digest; // of the project last adopted
    bool m_adopted = false;
};

} // namespace Vrel::Glent::Sim
