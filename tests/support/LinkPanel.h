/*
 * Acts as a panel on the version-3 link for the simulator tests. It connects over loopback, sends
 * an INIT, then COMMANDs, and records every packet it decodes. The socket's readyRead drives
 * read(), which feeds the decoder and appends whole packets in arrival order. The wait helpers
 * poll with QTest::qWait so the event loop can deliver readyRead while they wait. states() and
 * render() turn the STATE_IND packets into text that tests compare.
 */
#pragma once

// A panel's end of the version-3 link as a raw socket with the link's own packet decoder, so a test
// of the simulator sees every packet in its order.

#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/WireFormat.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

namespace LinkPanel {

using Vrel::Glent::Synchronizer::PacketDecoder;
using Vrel::Glent::Synchronizer::Value;
using Vrel::Glent::Synchronizer::Variable;
namespace Wire = Vrel::Glent::Synchronizer::Wire;

// One deadline shared by the connect call and every wait helper.
constexpr int WaitMs = 15000;

// "device:channel=value" for the variables a test compares, in their order (INT as signed).
inline QString render(const QVector<Variable> &variables)
{
    QStringList parts;
    for (const Variable &v : variables) {
        QString value = QStringLiteral("invalid");
        if (v.isValid()) {
            const Value &val = v.getVal();
            if (val.typeIs(Value::BOOL))
                value = val.GetBool() ? QStringLiteral("true") : QStringLiteral("false");
            else if (val.typeIs(Value::INT))
                value = QString::number(qint32(val.GetInt()));
            else if (val.typeIs(Value::STRING))
                value = QLatin1Char('"') + val.GetString() + QLatin1Char('"');
            else
                value = QStringLiteral("type%1").arg(val.GetType());
        }
        // The identifier holds the device above the low 8 bits and the channel in those 8 bits:
        // 0x0305 renders as "3:5=…".
        const quint32 i = v.getId();
        parts.append(QStringLiteral("%1:%2=%3").arg(i >> 8).arg(i & 0xFF).arg(value));
    }
    return parts.join(QLatin1Char(' '));
}

// The panel's end of the link: sends INIT and COMMANDs, keeps every packet it receives.
class Panel
{
public:
    struct Packet
    {
        quint32 type = 0;
        bool hasProject = false;
        QByteArray project;
        QVector<Variable> variables;
    };

    Panel()
    {
        // read() runs only while the event loop runs, that is inside the qWait polls or the other
        // blocking waits.
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
    }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(WaitMs))
            return false;
        QByteArray init;
        // The counter goes up with every packet sent, so INIT takes 0 and the first command takes
        // 1.
        Wire::putHeader(init, m_counter++, Wire::INIT, 0);
        Wire::putU32(init, 1);
        m_socket.write(init);
        return true;
    }

    void close() { m_socket.disconnectFromHost(); }

    void command(quint32 identifier, const Value &value)
    {
        QByteArray bytes;
        Wire::putHeader(bytes, m_counter++, Wire::COMMAND, 0);
        Wire::putU32(bytes, 1);
        // The variable follows a header and a 32-bit 1, the same layout INIT uses.
        Variable(identifier, value).encode(bytes);
        m_socket.write(bytes);
    }

    const QVector<Packet> &packets() const { return m_packets; }

    // The last value reported for one channel ("" when none came), as render() writes values.
    QString last(quint32 device, quint32 channel) const
    {
        const QString prefix = QStringLiteral("%1:%2=").arg(device).arg(channel);
        QString out;
        // Keeps the last match, so a later report overrides an earlier one. The prefix ends in
        // '=', so "3:1=" does not match "3:10=".
        for (const QString &part : render(states()).split(QLatin1Char(' '))) {
            if (part.startsWith(prefix))
                out = part.mid(prefix.size());
        }
        return out;
    }

    // Waits until the last value of a channel is `value`.
    bool waitForLast(quint32 device, quint32 channel, const QString &value)
    {
        QDeadlineTimer deadline(WaitMs);
        // Re-renders all states on each pass, every 10 ms until the deadline.
        while (last(device, channel) != value) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "waited" << WaitMs << "ms for" << device << channel << "=" << value
                                     << "; last:" << last(device, channel);
                return false;
            }
            QTest::qWait(10);
        }
        return true;
    }
    QString violation() const { return m_violation; }

    QVector<Packet> ofType(quint32 type) const
    {
        QVector<Packet> out;
        for (const Packet &p : m_packets) {
            if (p.type == type)
                out.append(p);
        }
        return out;
    }

    // Every variable of the STATE_INDs received so far, in order.
    QVector<Variable> states() const
    {
        QVector<Variable> out;
        for (const Packet &p : ofType(Wire::STATE_IND))
            out += p.variables;
        return out;
    }

    // Waits until a STATE_IND carried `rendered` (as render() writes one variable).
    bool waitForState(const QString &rendered)
    {
        QDeadlineTimer deadline(WaitMs);
        // The rendered text must equal a whole token, for example "3:5=true", not just a part of
        // one.
        while (!render(states()).split(QLatin1Char(' ')).contains(rendered)) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "waited" << WaitMs << "ms for state" << rendered
                                     << "; got:" << render(states()) << m_violation;
                return false;
            }
            QTest::qWait(10);
        }
        return true;
    }

    // Waits until the STATE_INDs received so far carried `count` variables in all.
    bool waitForStates(int count)
    {
        QDeadlineTimer deadline(WaitMs);
        // Counts variables across all STATE_INDs, not packets.
        while (states().size() < count) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "waited" << WaitMs << "ms for" << count
                                     << "state variables; got:" << render(states()) << m_violation;
                return false;
            }
            QTest::qWait(10);
        }
        return true;
    }

    bool waitForPackets(int count)
    {
        QDeadlineTimer deadline(WaitMs);
        while (m_packets.size() < count) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "waited" << WaitMs << "ms for" << count << "packets; got"
                                     << m_packets.size() << m_violation;
                return false;
            }
            QTest::qWait(10);
        }
        return true;
    }

private:
    void read()
    {
        // One readyRead may carry several packets or only part of one, so all bytes are fed and
        // then decoded until NeedMore.
        m_decoder.feed(m_socket.readAll());
        for (;;) {
            switch (m_decoder.next()) {
            case PacketDecoder::Result::NeedMore:
                return;
            // Keeps the decoder's error for the wait helpers' warnings and drops the connection,
            // so no further packets arrive.
            case PacketDecoder::Result::Violation:
                m_violation = m_decoder.error();
                m_socket.abort();
                return;
            // A header alone is not recorded; decoding continues.
            case PacketDecoder::Result::Header:
                break;
            case PacketDecoder::Result::Packet: {
                const PacketDecoder::Packet &p = m_decoder.packet();
                // Copies the fields out, because the decoder's packet is only a reference.
                m_packets.append({p.type, p.hasProject, p.project, p.variables});
                break;
            }
            }
        }
    }

    QTcpSocket m_socket;
    // Built with 3, the link version this panel speaks.
    PacketDecoder m_decoder{3};
    QVector<Packet> m_packets;
    QString m_violation;
    quint32 m_counter = 0;
};

} // namespace LinkPanel
