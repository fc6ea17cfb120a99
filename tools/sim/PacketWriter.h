#pragma once

#include "SimOptions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace Vrel::Glent::Sim {

// Everything a session writes goes through here, which is where the transport faults live:
// packets cut into single bytes or random segments, several packets in one write, a packet held
// back half-written, and the connection closed after a number of packets.
class PacketWriter : public QObject
{
    Q_OBJECT

public:
    PacketWriter(QTcpSocket *socket, const WriterOptions &options, QObject *parent);

    // One whole packet (counts toward --drop-after).
    void sendPacket(const QByteArray &packet);
    // Bytes as they are, not counted as a packet.
    void sendRaw(const QByteArray &bytes);
    // Only the first `bytes` bytes of the next packet go out; it and all later output wait for resume().
    void holdNext(qint64 bytes);
    void resume();
    // Bytes accepted but not yet handed to the socket.
    qint64 pending() const;
    quint64 packetsSent() const { return m_packets; }

signals:
    // The --drop-after count is reached and everything before it is written.
    void limitReached();

private:
    void emitBytes(const QByteArray &bytes);
    void flushBatch();
    void writeNextSegment();
    void checkLimit();

    QTcpSocket *m_socket;
    WriterOptions m_options;
    QRandomGenerator m_random;
    quint64 m_packets = 0;
    bool m_limitHit = false;
    bool m_limitSignalled = false;
    qint64 m_cutNext = -1;
    bool m_holding = false;
    QByteArray m_held;
    QByteArray m_batch;
    int m_batchPackets = 0;
    QTimer m_batchTimer;
    QByteArray m_splitQueue;
    QTimer m_splitTimer;
};

} // namespace Vrel::Glent::Sim
