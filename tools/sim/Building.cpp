/*
 * Turns project bytes into the simulated building. adopt reads the bytes into a DeviceTable, asks
 * each device's responder family for its feedback channels, and hands them to the DeviceState,
 * which keeps the values of channels that survive. The digest of the last bytes adopted makes a
 * repeated adopt of the same project do nothing. summary counts the table and the state for the
 * announcement line.
 */
#include "Building.h"

#include "Console.h"
#include "ResponderFamily.h"

#include <QCryptographicHash>
#include <QMap>

namespace Vrel::Glent::Sim {

using Synchronizer::Variable;

Building::Building(int answerDelayMs, QObject *parent)
    : QObject(parent), m_state(this), m_answerDelayMs(answerDelayMs)
{
}

void Building::adopt(const QString &source, const QByteArray &project)
{
    // SHA-1 of the raw bytes. m_adopted lets the very first call through, whatever the stored
    // digest compares with.
    const QByteArray digest = QCryptographicHash::hash(project, QCryptographicHash::Sha1);
    if (m_adopted && digest == m_digest)
        return;
    m_adopted = true;
    m_digest = digest;
    DeviceTable table;
    QString error;
    if (DeviceTable::read(project, table, &error)) {
        m_table = std::move(table);
    } else {
        // On a read failure the table is emptied, so the setChannels call below forgets every
        // channel.
        m_table = DeviceTable();
        complain(QStringLiteral("%1 holds no project the simulator can read (%2): it is sent as it is, "
                                "no device is simulated")
                     .arg(source, error));
    }
    for (const QString &warning : m_table.warnings())
        complain(QStringLiteral("%1: %2").arg(source, warning));

    QVector<Variable> channels;
    // Devices whose kind has no family get no channels and so are not simulated.
    for (const Device &device : m_table.devices()) {
        const ResponderFamily *family = familyFor(device.kind);
        if (!family)
            continue;
        for (const Feedback &feedback : family->feedback(device))
            channels.append(Variable(device.variable(feedback.channel), feedback.initial));
    }
    m_state.setChannels(channels);
    say(QStringLiteral("building: ") + summary());
}

QString Building::summary() const
{
    // QMap keeps the type texts sorted, so the bracketed list is alphabetical. Groups are also in
    // devices(), so the first count subtracts them, while a group whose kind has a family still
    // counts as simulated.
    QMap<QString, int> simulated;
    int groups = 0;
    int count = 0;
    for (const Device &device : m_table.devices()) {
        groups += device.isGroup ? 1 : 0;
        if (familyFor(device.kind)) {
            ++simulated[device.type];
            ++count;
        }
    }
    QStringList kinds;
    for (auto it = simulated.constBegin(); it != simulated.constEnd(); ++it)
        kinds.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    return QStringLiteral("%1 devices, %2 groups, %3 simulated%4, %5 feedback channels")
        .arg(m_table.devices().size() - groups)
        .arg(groups)
        .arg(count)
        .arg(kinds.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kinds.join(QStringLiteral(", "))))
        .arg(m_state.size());
}

} // namespace Vrel::Glent::Sim
