#pragma once

#include "Synchronizer/Variable.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

namespace Vrel::Glent::Synchronizer {

// Incremental decoder of Vrex packets (version 2 or 3) for either end of the link.
//
// Bytes are fed as they arrive; next() never waits: it returns NeedMore and keeps the partial
// packet until more bytes are fed. Counts and lengths from the peer are checked against the limits
// of WireFormat.h before anything is allocated, and memory only grows with bytes actually received.
class PacketDecoder
{
public:
    enum class Result {
        NeedMore,  // nothing complete is buffered
        Header,    // a header was read (v3: all 16 bytes, v2: the signature); call next() to go on
        Packet,    // a whole packet is in packet()
        Violation, // the bytes break the protocol; error() says how
    };

    struct Packet
    {
        quint32 signature = 0;
        quint32 counter = 0; // v3 only
        quint32 type = 0;    // v3 only
        quint32 flags = 0;   // v3 only
        qint32 value = 0;    // INIT value, INIT_ACK result
        bool hasHash = false;
        quint32 hash = 0; // INIT project hash, INIT_ACK project hash
        QByteArray password;
        bool hasProject = false;
        QByteArray project;
        quint32 ackFields[2] = {0, 0};
        QVector<Variable> variables; // STATE_IND, COMMAND, version 2
    };

    explicit PacketDecoder(int protocolVersion = 3);

    void feed(const QByteArray &bytes);
    void feed(const char *data, qsizetype size);
    Result next();
    Packet &packet() { return m_packet; }
    const QString &error() const { return m_error; }
    // Drops everything buffered and starts at a packet boundary (new connection).
    void reset();
    qsizetype buffered() const { return m_buf.size() - m_pos; }
    int protocolVersion() const { return m_version; }

private:
    enum class Stage { Header, Body, Count, Variables, Bytes };
    enum class Scan { Complete, NeedMore, Violation };

    const char *cur() const { return m_buf.constData() + m_pos; }
    bool have(qsizetype n) const { return m_buf.size() - m_pos >= n; }
    Result violation(const QString &text);
    Result needMore();
    Result startBody();
    Result readVariables();
    Scan scanVariable();
    Result finish();

    int m_version;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    Stage m_stage = Stage::Header;
    Packet m_packet;
    QString m_error;
    quint32 m_remaining = 0;   // variables still to read
    quint32 m_bytesWanted = 0; // Stage::Bytes: size of the project or password
    // Resumable scan of the variable being received: bytes checked so far and, per open
    // struct, how many values are still to come (the bottom entry is the top-level value).
    qsizetype m_scanLen = 0;
    QVarLengthArray<quint32, 16> m_scanStack;
    bool m_scanStarted = false;
};

} // namespace Vrel::Glent::Synchronizer
