/*
 * Shapes all session output before it reaches the socket. sendPacket counts each packet and,
 * depending on the mode, routes it: a pending cut sends part of it and starts holding the rest,
 * holding appends to m_held, coalescing gathers packets into m_batch, and otherwise the packet is
 * written directly. emitBytes either writes straight to the socket or queues the bytes for the
 * split timer, which writes them one segment at a time. checkLimit emits limitReached once, after
 * the drop-after count is reached and the batch and split queues are empty.
 */
#include "PacketWriter.h"

#include "Console.h"

#include <QTcpSocket>

namespace Vrel::Glent::Sim {

PacketWriter::PacketWriter(QTcpSocket *socket, const WriterOptions &options, QObject *parent)
    : QObject(parent), m_socket(socket), m_options(options), m_random(options.seed)
{
    m_batchTimer.setSingleShot(true);
    // A zero-interval single shot flushes a partial batch once control returns to the event loop.
    m_batchTimer.setInterval(0);
    connect(&m_batchTimer, &QTimer::timeout, this, &PacketWriter::flushBatch);
    m_splitTimer.setInterval(options.splitDelayMs);
    connect(&m_splitTimer, &QTimer::timeout, this, &PacketWriter::writeNextSegment);
}

void PacketWriter::sendPacket(const QByteArray &packet)
{
    // Once the limit is hit, later packets are discarded without being counted.
    if (m_limitHit)
        return;
    ++m_packets;
    // With dropAfter 3, the third packet sets the flag and is still sent; a dropAfter of 0
    // disables the limit.
    if (m_options.dropAfter && m_packets >= m_options.dropAfter)
        m_limitHit = true;
    if (m_cutNext >= 0) {
        // A cut longer than the packet sends the whole packet and still starts holding.
        const qint64 cut = qMin<qint64>(m_cutNext, packet.size());
        m_cutNext = -1;
        emitBytes(packet.left(int(cut)));
        m_held.append(packet.mid(int(cut)));
        m_holding = true;
        say(QStringLiteral("holding packet after %1 of %2 bytes").arg(cut).arg(packet.size()));
    } else if (m_holding) {
        m_held.append(packet);
    } else if (m_options.coalesce > 1) {
        m_batch.append(packet);
        if (++m_batchPackets >= m_options.coalesce)
            flushBatch();
        else
            m_batchTimer.start();
    } else {
        emitBytes(packet);
    }
    checkLimit();
}

void PacketWriter::sendRaw(const QByteArray &bytes)
{
    if (m_holding)
        m_held.append(bytes);
    else
        emitBytes(bytes);
}

void PacketWriter::holdNext(qint64 bytes)
{
    m_cutNext = bytes;
}

void PacketWriter::resume()
{
    m_cutNext = -1;
    if (!m_holding)
        return;
    m_holding = false;
    // Copies the held bytes and clears them first, so m_held is empty before they are sent on.
    const QByteArray held = m_held;
    m_held.clear();
    emitBytes(held);
    checkLimit();
}

qint64 PacketWriter::pending() const
{
    return m_batch.size() + m_splitQueue.size() + m_held.size();
}

void PacketWriter::flushBatch()
{
    m_batchTimer.stop();
    if (m_batch.isEmpty())
        return;
    const QByteArray batch = m_batch;
    m_batch.clear();
    m_batchPackets = 0;
    emitBytes(batch);
    checkLimit();
}

void PacketWriter::emitBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_options.split == WriterOptions::Split::None) {
        m_socket->write(bytes);
        m_socket->flush();
        return;
    }
    m_splitQueue.append(bytes);
    if (!m_splitTimer.isActive())
        m_splitTimer.start();
}

void PacketWriter::writeNextSegment()
{
    if (m_splitQueue.isEmpty()) {
        m_splitTimer.stop();
        checkLimit();
        return;
    }
    int size = 1;
    if (m_options.split == WriterOptions::Split::Random)
        size = int(m_random.bounded(quint32(m_options.splitMax))) + 1;
    size = qMin(size, m_splitQueue.size());
    m_socket->write(m_splitQueue.constData(), size);
    m_socket->flush();
    m_splitQueue.remove(0, size);
    if (m_splitQueue.isEmpty()) {
        m_splitTimer.stop();
        checkLimit();
    }
}

void PacketWriter::checkLimit()
{
    if (m_limitHit && !m_limitSignalled && m_batch.isEmpty() && m_splitQueue.isEmpty()) {
        m_limitSignalled = true;
        emit limitReached();
    }
}

} // namespace Vrel::Glent::Sim
