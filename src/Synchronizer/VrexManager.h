#pragma once

#include "Synchronizer/IVariableProcessor.h"
#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/ParkedVariables.h"
#include "Synchronizer/ProcessorTable.h"
#include "Synchronizer/Variable.h"

#include <QAbstractSocket>
#include <QDataStream>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace Vrel::Glent::Synchronizer {

// One TCP link to a Vrex peer: connects and reconnects, runs the version-3 handshake, parses the
// incoming packets without ever waiting for bytes, routes every received variable to the processor
// registered for its identifier (parking it until one registers) and sends variables.
//
// Parsing and delivery share the event loop in slices of a few milliseconds: a packet of any size is
// handed out in order and exactly once, continuing from the event loop between slices.
//
// A protocol violation stalls the link for the rest of the manager's life: it stops listening to
// the socket without closing it.
class VrexManager : public QObject
{
    Q_OBJECT

public:
    // Protocol selector of the constructor: 0 (or 2) speaks version 2, 1 (or 3) version 3.
    enum Protocol { PROTOCOL_V2 = 0, PROTOCOL_V3 = 1 };

    VrexManager(int version, QObject *parent, unsigned reconnectInterval, bool ignoreLoopback);
    ~VrexManager() override;

    void RegisterEngObject(unsigned id, IVariableProcessor *processor);
    // Takes back every identifier the processor registered (a receiver calls this as it is destroyed);
    // variables for them are parked again until a new receiver registers.
    void UnregisterEngObject(IVariableProcessor *processor);
    // Takes back one identifier, only if this processor holds it.
    void UnregisterEngObject(unsigned id, IVariableProcessor *processor);
    void SendVariable(const Variable &variable);
    bool Connected() const { return m_connectionState == 2; }
    // The project hash an installer may leave in the "firmwares" cache folder (0 when none).
    quint32 findHash();

    bool isStalled() const { return m_stalled; }
    int connectionState() const { return m_connectionState; }
    quint32 packetCounter() const { return m_packetCounter; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    int registeredCount() const { return m_table.size(); }
    int parkedCount() const { return m_parked.size(); }

signals:
    void connectionChanged(bool bConnected);
    void projectLoaded(QByteArray data);

public slots:
    void unpackData();
    void unpackDatav2();
    void unpackDatav3();
    void vrexConnect();
    void processUnused();
    virtual void onConnected();
    virtual void onDisconnected();
    void stateChanged(QAbstractSocket::SocketState state);
    void start(QString host, ushort port);
    void stop();

protected:
    void SendHeader(quint32 type, quint32 flags);
    void SendInit(qint32 value, bool hashPresent, quint32 hash, const QString &password);
    void setPeer(const QString &host, quint16 port)
    {
        m_host = host;
        m_port = port;
    }
    bool isVersion3() const { return m_version == PROTOCOL_V3; }

private:
    void processVariable(const Variable &variable);
    void handlePacketV3(PacketDecoder::Packet &packet);
    bool acceptHeaderV3(const PacketDecoder::Packet &header);
    bool acceptHeaderV2(const PacketDecoder::Packet &header);
    void parseBuffered();
    void dispatch(PacketDecoder::Packet &packet);
    bool deliverQueued(const QElapsedTimer &slice);
    void park(const Variable &variable);
    void clearRegistry();
    void stall();
    void writeBytes(const QByteArray &bytes);
    void scheduleContinue();
    bool readMore(const QElapsedTimer &slice);

    int m_version;
    unsigned m_reconnectInterval;
    bool m_ignoreLoopback;
    int m_connectionState = 0;
    quint32 m_packetCounter = 0;
    bool m_running = false;
    bool m_stalled = false;
    bool m_continueScheduled = false;
    bool m_draining = false;
    bool m_retryScheduled = false;
    bool m_overflowWarned = false;
    QString m_host;
    quint16 m_port = 0;
    QString m_projectHash;
    QTimer m_parkedTimer;
    QTcpSocket *m_socket;
    QDataStream m_stream;
    QTimer m_reconnectTimer;
    PacketDecoder m_decoder;
    ProcessorTable m_table;
    ParkedVariables m_parked;
    // The variables of the packet being handed out, and how many of them went out so far.
    QVector<Variable> m_delivery;
    int m_deliveryPos = 0;
};

} // namespace Vrel::Glent::Synchronizer
