#include "Synchronizer/VrexManager.h"

#include "Synchronizer/LinkLog.h"
#include "Synchronizer/WireFormat.h"
#include "System/CoreOptions.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpSocket>

namespace Vrel::Glent::Synchronizer {

namespace {
// Parsing and delivery yield to the event loop after this long and go on from a zero timer, so a
// flood of buffered packets, or one huge packet, never holds the GUI thread for long.
constexpr qint64 ParseSliceNs = 2 * 1000 * 1000;
// Deliveries between two looks at the clock (reading it costs about as much as a cheap receiver).
constexpr int DeliveriesPerClockCheck = 16;
// Bytes taken from the socket at a time, and the most the socket buffers ahead of the parser
// (beyond that TCP flow control slows the peer down).
constexpr qint64 ReadChunk = 64 * 1024;
constexpr qint64 SocketBuffer = 1024 * 1024;
} // namespace

VrexManager::VrexManager(int version, QObject *parent, unsigned reconnectInterval, bool ignoreLoopback)
    : QObject(parent), m_version(version == 0 || version == 2 ? PROTOCOL_V2 : PROTOCOL_V3),
      m_reconnectInterval(reconnectInterval), m_ignoreLoopback(ignoreLoopback), m_parkedTimer(this),
      m_socket(new QTcpSocket(this)), m_stream(m_socket), m_reconnectTimer(this),
      m_decoder(m_version == PROTOCOL_V2 ? 2 : 3)
{
    m_stream.setByteOrder(QDataStream::LittleEndian);
    m_socket->setReadBufferSize(SocketBuffer);
    m_reconnectTimer.setInterval(int(m_reconnectInterval));
    connect(&m_reconnectTimer, &QTimer::timeout, this, &VrexManager::vrexConnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &VrexManager::unpackData);
    connect(m_socket, &QTcpSocket::stateChanged, this, &VrexManager::stateChanged);
    connect(&m_parkedTimer, &QTimer::timeout, this, &VrexManager::processUnused);
    m_parkedTimer.start(500);
}

VrexManager::~VrexManager()
{
    m_running = false;
    m_socket->disconnect(this);
    m_socket->close();
}

void VrexManager::start(QString host, ushort port)
{
    if (GetCoreOptions()->loopback() && !m_ignoreLoopback) {
        qCDebug(lcLink) << "Vrex disable in loopback mode";
        return;
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        m_running = false; // a restart: the old connection must not schedule a reconnection
        m_socket->abort();
    }
    m_host = host;
    m_port = port;
    m_connectionState = 0;
    m_running = true;
    m_table.clear();
    m_delivery.clear();
    m_deliveryPos = 0;
    m_projectHash.clear();
    vrexConnect();
}

void VrexManager::stop()
{
    m_running = false;
    m_reconnectTimer.stop(); // a pending retry would otherwise reconnect a stopped link
    m_socket->close();
}

void VrexManager::vrexConnect()
{
    if (m_stalled || m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void VrexManager::stateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState)
        onConnected();
    else if (state == QAbstractSocket::UnconnectedState)
        onDisconnected();
}

void VrexManager::onConnected()
{
    m_reconnectTimer.stop();
    m_decoder.reset();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit connectionChanged(true);
    if (m_version == PROTOCOL_V3) {
        m_connectionState = 1;
        const quint32 hash = findHash();
        SendInit(1, hash != 0, hash, QString());
    } else {
        m_connectionState = 2;
    }
}

void VrexManager::onDisconnected()
{
    // Packets that arrived before the peer closed are still delivered (not after our own stop()).
    if (m_running && !m_stalled &&
        (m_deliveryPos < m_delivery.size() || m_decoder.buffered() > 0 || m_socket->bytesAvailable() > 0)) {
        QPointer<VrexManager> alive(this);
        m_draining = true;
        unpackData();
        if (!alive)
            return;
        m_draining = false;
    }
    emit connectionChanged(false);
    if (m_running) {
        m_reconnectTimer.start(int(m_reconnectInterval));
        qCDebug(lcLink) << "Vrex disconnected. Reconnect, host=" << m_host << ", port=" << m_port;
    }
    m_connectionState = 0;
    m_decoder.reset();
    // What was not handed out of a packet by now belongs to a connection that is gone.
    m_delivery.clear();
    m_deliveryPos = 0;
}

quint32 VrexManager::findHash()
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                               .filePath(QStringLiteral("firmwares"));
    QDir dir(folder);
    if (!dir.exists()) {
        dir.mkpath(QStringLiteral("."));
        return 0;
    }
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.size() == 1) {
        bool ok = false;
        const quint32 hash = files.first().toUInt(&ok, 10);
        return ok ? hash : 0;
    }
    for (const QString &file : files)
        dir.remove(file);
    return 0;
}

void VrexManager::RegisterEngObject(unsigned id, IVariableProcessor *processor)
{
    if (!processor)
        return;
    if (!m_table.add(id, processor))
        qCDebug(lcLink) << "Vrex3Manager::RegisterEngObject: variable " << id << " already registered";
}

void VrexManager::UnregisterEngObject(IVariableProcessor *processor)
{
    m_table.remove(processor);
}

void VrexManager::UnregisterEngObject(unsigned id, IVariableProcessor *processor)
{
    m_table.remove(id, processor);
}

void VrexManager::clearRegistry()
{
    m_table.clear();
    m_parked.clear();
    m_overflowWarned = false;
}

void VrexManager::processVariable(const Variable &variable)
{
    const quint32 id = variable.getId();
    IVariableProcessor *processor = m_table.find(id);
    if (processor && !m_parked.isEmpty() && m_parked.contains(id)) {
        // An older value still waits for this receiver: it goes first, so one identifier's values
        // arrive in the order they were sent.
        Variable older;
        m_parked.take(id, &older);
        QPointer<VrexManager> alive(this);
        processor->ProcessVariable(older);
        if (!alive)
            return;
        processor = m_table.find(id); // the receiver may have gone meanwhile
    }
    if (processor) {
        processor->ProcessVariable(variable);
        return;
    }
    park(variable);
}

void VrexManager::park(const Variable &variable)
{
    const ParkedVariables::Outcome outcome = m_parked.park(variable);
    if (outcome.firstReport)
        qCDebug(lcLink) << "Vrex: variable" << (variable.getId() >> 8) << (variable.getId() & 0xFF)
                        << "not registered ";
    if (outcome.droppedOldest && !m_overflowWarned) {
        m_overflowWarned = true;
        qCWarning(lcLink) << "Vrex: more than" << m_parked.capacity()
                          << "unregistered identifiers are waiting; the oldest are dropped";
    }
}

// Hands parked variables to the receivers registered since, oldest first. Runs every 500 ms, and
// goes on from the event loop when there are too many for one slice.
void VrexManager::processUnused()
{
    m_retryScheduled = false;
    if (m_parked.isEmpty() || m_table.isEmpty())
        return;
    const QVector<quint32> ready = m_parked.select([this](quint32 id) { return m_table.contains(id); });
    QPointer<VrexManager> alive(this);
    QElapsedTimer slice;
    slice.start();
    int delivered = 0;
    for (quint32 id : ready) {
        if (delivered % DeliveriesPerClockCheck == 0 && delivered > 0 &&
            slice.nsecsElapsed() > ParseSliceNs) {
            m_retryScheduled = true;
            QTimer::singleShot(0, this, [this] {
                if (m_retryScheduled)
                    processUnused();
            });
            return;
        }
        // Both may have changed through an earlier delivery.
        IVariableProcessor *processor = m_table.find(id);
        Variable variable;
        if (!processor || !m_parked.take(id, &variable))
            continue;
        processor->ProcessVariable(variable);
        if (!alive)
            return;
        ++delivered;
    }
}

void VrexManager::SendHeader(quint32 type, quint32 flags)
{
    QByteArray header;
    Wire::putHeader(header, m_packetCounter, type, flags);
    ++m_packetCounter;
    writeBytes(header);
}

void VrexManager::SendInit(qint32 value, bool hashPresent, quint32 hash, const QString &password)
{
    const quint32 flags = (hashPresent ? 1u : 0u) | (password.isEmpty() ? 0u : 2u);
    SendHeader(Wire::INIT, flags);
    QByteArray body;
    Wire::putU32(body, quint32(value));
    if (flags & 1)
        Wire::putU32(body, hash);
    if (flags & 2) {
        // The count is the byte length of the encoded text, so non-ASCII passwords arrive whole.
        const QByteArray bytes = password.toLocal8Bit();
        Wire::putU32(body, quint32(bytes.size()));
        body.append(bytes);
    }
    writeBytes(body);
}

void VrexManager::SendVariable(const Variable &variable)
{
    if (m_connectionState != 2) {
        qCDebug(lcLink) << "Vrex not connected";
        return;
    }
    QByteArray bytes;
    if (m_version == PROTOCOL_V2) {
        Wire::putU32(bytes, Wire::SignatureV2);
        Wire::putU32(bytes, 1);
        variable.encode(bytes);
        writeBytes(bytes);
        return;
    }
    SendHeader(Wire::COMMAND, 0);
    Wire::putU32(bytes, 1);
    variable.encode(bytes);
    writeBytes(bytes);
    qCDebug(lcLink) << variable;
}

void VrexManager::writeBytes(const QByteArray &bytes)
{
    m_stream.writeRawData(bytes.constData(), bytes.size());
}

void VrexManager::stall()
{
    m_stalled = true;
    disconnect(m_socket, &QTcpSocket::readyRead, this, &VrexManager::unpackData);
    disconnect(m_socket, &QTcpSocket::stateChanged, this, &VrexManager::stateChanged);
}

void VrexManager::unpackData()
{
    if (m_version == PROTOCOL_V3)
        unpackDatav3();
    else
        unpackDatav2();
}

void VrexManager::unpackDatav3()
{
    parseBuffered();
}

// Parses every complete packet that is buffered, reading more from the socket as it goes, until
// nothing is left, the time slice is used up (parsing goes on from the event loop) or the link
// stalls. A partial packet stays buffered until more bytes arrive; this never waits for them.
void VrexManager::parseBuffered()
{
    if (m_stalled)
        return;
    const char *name = isVersion3() ? "VREX3:" : "VREX2:";
    QPointer<VrexManager> alive(this);
    QElapsedTimer slice;
    slice.start();
    while (!m_stalled) {
        if (m_deliveryPos < m_delivery.size()) {
            // The packet being handed out comes first: the next one waits for it.
            if (!deliverQueued(slice))
                return;
            continue;
        }
        switch (m_decoder.next()) {
        case PacketDecoder::Result::NeedMore:
            if (!readMore(slice))
                return;
            break;
        case PacketDecoder::Result::Violation:
            qCCritical(lcLink) << name << "protocol violation:" << m_decoder.error();
            stall();
            return;
        case PacketDecoder::Result::Header:
            if (!(isVersion3() ? acceptHeaderV3(m_decoder.packet()) : acceptHeaderV2(m_decoder.packet())))
                return;
            break;
        case PacketDecoder::Result::Packet:
            if (isVersion3())
                handlePacketV3(m_decoder.packet());
            else
                dispatch(m_decoder.packet());
            if (!alive)
                return;
            if (!m_draining && slice.nsecsElapsed() > ParseSliceNs) {
                scheduleContinue();
                return;
            }
            break;
        }
    }
}

bool VrexManager::acceptHeaderV2(const PacketDecoder::Packet &h)
{
    if (h.signature != Wire::SignatureV2) {
        qCCritical(lcLink) << "VREX2: bad signature" << h.signature << Wire::SignatureV2;
        stall();
        return false;
    }
    return true;
}

bool VrexManager::acceptHeaderV3(const PacketDecoder::Packet &h)
{
    qCDebug(lcLink) << h.signature << h.counter << h.type << h.flags;
    if (h.signature != Wire::SignatureV3) {
        qCCritical(lcLink) << "VREX3: bad signature" << h.signature << Wire::SignatureV3;
        stall();
        return false;
    }
    if (m_connectionState == 1 && h.type != Wire::INIT_ACK) {
        qCCritical(lcLink) << "VREX3: bad type" << h.type;
        qCCritical(lcLink) << "INIT_ACK required" << quint32(Wire::INIT_ACK);
        stall();
        return false;
    }
    if (m_connectionState == 2 && h.type != Wire::STATE_IND && h.type != Wire::COMMAND_ACK) {
        qCCritical(lcLink) << "VREX3: bad type" << h.type;
        qCCritical(lcLink) << "STATE_IND or COMMAND_ACK required" << quint32(Wire::STATE_IND)
                           << quint32(Wire::COMMAND_ACK);
        stall();
        return false;
    }
    if (m_connectionState != 1 && m_connectionState != 2) {
        m_decoder.reset(); // not in a session: nothing more is read
        return false;
    }
    return true;
}

void VrexManager::handlePacketV3(PacketDecoder::Packet &p)
{
    switch (p.type) {
    case Wire::INIT_ACK: {
        qCDebug(lcLink) << "result:" << p.value;
        m_connectionState = 2;
        if (p.hasProject) {
            qCDebug(lcLink) << "hash, size:" << p.hash << p.project.size();
            const QString hash =
                QString::fromLatin1(QCryptographicHash::hash(p.project, QCryptographicHash::Sha1).toHex());
            qCDebug(lcLink) << "hash (old, new):" << m_projectHash << hash;
            if (hash != m_projectHash) {
                clearRegistry();
                m_projectHash = hash;
                const QByteArray project = std::move(p.project);
                emit projectLoaded(project);
            }
        }
        break;
    }
    case Wire::COMMAND_ACK:
        qCDebug(lcLink) << "PACKET_COMMAND_ACK";
        break;
    case Wire::STATE_IND:
        qCDebug(lcLink) << "variable count:" << p.variables.size();
        dispatch(p);
        break;
    default:
        break;
    }
}

// Queues a packet's variables; parseBuffered() hands them out before it reads the next packet.
void VrexManager::dispatch(PacketDecoder::Packet &packet)
{
    m_delivery = std::move(packet.variables);
    packet.variables = QVector<Variable>();
    m_deliveryPos = 0;
}

// Hands out queued variables in order. False when parsing must not go on now: the slice is used up
// (a continuation is scheduled), the link stalled or the manager is gone. Every state lives in
// members, so a receiver that spins the event loop and re-enters the parser keeps the order.
bool VrexManager::deliverQueued(const QElapsedTimer &slice)
{
    QPointer<VrexManager> alive(this);
    int delivered = 0;
    while (m_deliveryPos < m_delivery.size()) {
        const Variable variable = std::move(m_delivery[m_deliveryPos++]);
        processVariable(variable);
        if (!alive || m_stalled)
            return false;
        if (++delivered % DeliveriesPerClockCheck == 0 && !m_draining && m_deliveryPos < m_delivery.size() &&
            slice.nsecsElapsed() > ParseSliceNs) {
            scheduleContinue();
            return false;
        }
    }
    m_delivery.clear();
    m_deliveryPos = 0;
    return true;
}

void VrexManager::unpackDatav2()
{
    parseBuffered();
}

// Moves the next chunk from the socket into the decoder. False when there is nothing to read or
// the time slice is used up (then parsing goes on from the event loop).
bool VrexManager::readMore(const QElapsedTimer &slice)
{
    if (m_socket->bytesAvailable() <= 0)
        return false;
    if (!m_draining && slice.nsecsElapsed() > ParseSliceNs) {
        scheduleContinue();
        return false;
    }
    m_decoder.feed(m_socket->read(m_draining ? m_socket->bytesAvailable() : ReadChunk));
    return true;
}

void VrexManager::scheduleContinue()
{
    if (m_continueScheduled)
        return;
    m_continueScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_continueScheduled = false;
        unpackData();
    });
}

} // namespace Vrel::Glent::Synchronizer
