/*
 * Runs the controller side of one panel connection. Socket bytes go through the PacketDecoder.
 * With protocol 3, an INIT is answered with INIT_ACK or a broken packet, after which COMMANDs are
 * acknowledged and handed to the ResponderSet. With protocol 2 there is no handshake, and every
 * packet's variables go to the IntercomResponder. Once ready, the session sends the building's
 * snapshot, replays the scenario and forwards each state report of the shared building as a
 * STATE_IND; replay pauses on delays and on write back-pressure, and m_waiting and m_inBurst tell
 * the socket and scenario signals when to resume.
 */
#include "SimSession.h"

#include "Building.h"
#include "Console.h"
#include "IntercomResponder.h"
#include "PacketWriter.h"
#include "ResponderSet.h"
#include "ScenarioSource.h"
#include "SecurityResponder.h"
#include "Synchronizer/WireFormat.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace Vrel::Glent::Sim {

using Synchronizer::PacketDecoder;
using Synchronizer::Variable;
namespace Wire = Synchronizer::Wire;

namespace {
// Packet type used by the bad-type fault.
constexpr quint32 BrokenType = 9;
constexpr quint32 BadSignature = 0x58585256; // "VRXX"
// A burst pauses when socket and writer hold more than this unsent, and resumes only once below
// half of it (2 MiB), so it does not stop and start on every write.
constexpr qint64 BackPressureBytes = 4 * 1024 * 1024;
// Packets per burst slice; the backlog is checked after each slice.
constexpr quint64 BurstSlicePackets = 500;
// Largest snapshot STATE_IND: 1200 channels go out as 500, 500 and 200.
constexpr int SnapshotPacketVariables = 500;
} // namespace

SimSession::SimSession(QTcpSocket *socket, const SimOptions &options, ScenarioSource *scenario,
                       Building &building, QObject *parent)
    : QObject(parent), m_socket(socket), m_options(options), m_scenario(scenario), m_building(building),
      m_writer(new PacketWriter(socket, options.writer, this)),
      m_responders(new ResponderSet(building, options.echo, this)), m_decoder(options.protocol)
{
    // Reparented so the socket is destroyed with the session.
    socket->setParent(this);
    // Turns off Nagle's algorithm so small packets and split segments leave at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
    say(QStringLiteral("client connected %1").arg(m_peer));
    connect(socket, &QTcpSocket::readyRead, this, &SimSession::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &SimSession::onDisconnected);
    // Only a burst waiting on back-pressure resumes here. A scenario delay also sets m_waiting,
    // but not m_inBurst, so writes never cut it short.
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_waiting && m_inBurst &&
            m_socket->bytesToWrite() + m_writer->pending() < BackPressureBytes / 2) {
            m_waiting = false;
            runScenario();
        }
    });
    // Goes through closeWith so the reason is printed once and decoding stops.
    connect(m_writer, &PacketWriter::limitReached, this, [this] {
        closeWith(QStringLiteral("dropping connection after %1 packets").arg(m_writer->packetsSent()));
    });
    // Lines typed on standard input arrive after the start. Replay resumes only if it was started
    // and is not waiting on a timer or the socket.
    connect(m_scenario, &ScenarioSource::grown, this, [this] {
        if (m_nextStep >= 0 && !m_waiting)
            runScenario();
    });
    // The building is shared, so every session hears its reports, including changes caused by
    // another panel's commands.
    connect(&building.state(), &DeviceState::reported, this, &SimSession::onReported);
    // Version 2 has no handshake, so the link is ready at once and the snapshot and scenario go
    // out from the constructor.
    if (m_options.protocol == 2) {
        m_intercom = new IntercomResponder(building, this);
        becomeReady();
    }
}

void SimSession::closeWith(const QString &reason)
{
    // Runs once; later calls are ignored.
    if (m_closing)
        return;
    m_closing = true;
    say(reason);
    m_socket->disconnectFromHost(); // pending bytes are written first
}

void SimSession::onDisconnected()
{
    say(QStringLiteral("client disconnected %1").arg(m_peer));
    // Stops the decode loop and the scenario, and keeps further reports from being sent.
    m_closing = true;
    delete m_responders; // their timers end with the connection
    m_responders = nullptr;
    delete m_intercom;
    m_intercom = nullptr;
    // Deferred because this runs inside the socket's own signal.
    deleteLater();
}

void SimSession::onReadyRead()
{
    m_decoder.feed(m_socket->readAll());
    // Drains every complete packet in the buffer; a close requested while handling one packet
    // stops the rest.
    while (!m_closing) {
        switch (m_decoder.next()) {
        case PacketDecoder::Result::NeedMore:
            return;
        case PacketDecoder::Result::Violation:
            complain(QStringLiteral("%1: protocol violation: %2").arg(m_peer, m_decoder.error()));
            closeWith(QStringLiteral("closing %1: protocol violation").arg(m_peer));
            return;
        case PacketDecoder::Result::Header: {
            // The signature is checked as soon as a header is decoded, before its body is handled.
            const quint32 expected = m_options.protocol == 2 ? Wire::SignatureV2 : Wire::SignatureV3;
            if (m_decoder.packet().signature != expected) {
                complain(
                    QStringLiteral("%1: bad signature %2").arg(m_peer).arg(m_decoder.packet().signature));
                closeWith(QStringLiteral("closing %1: bad signature").arg(m_peer));
                return;
            }
            break;
        }
        case PacketDecoder::Result::Packet:
            handlePacket(m_decoder.packet());
            break;
        }
    }
}

void SimSession::handlePacket(PacketDecoder::Packet &packet)
{
    // In version 2 every packet is a bare batch of variables, with no type.
    if (m_options.protocol == 2) {
        onCommands(packet.variables);
        return;
    }
    switch (packet.type) {
    case Wire::INIT:
        // Bit value 2 of flags tells whether a password came along; the password itself is never
        // printed.
        say(QStringLiteral("INIT value=%1 hash=%2 password=%3")
                .arg(packet.value)
                .arg(packet.hasHash ? QString::number(packet.hash) : QStringLiteral("none"))
                .arg(packet.flags & 2 ? QStringLiteral("given") : QStringLiteral("none")));
        // A second INIT does not redo the handshake, the snapshot or the scenario.
        if (m_ready) {
            complain(QStringLiteral("%1: INIT again on a ready link (ignored)").arg(m_peer));
            return;
        }
        answerInit(packet);
        break;
    case Wire::COMMAND:
        if (!m_ready) {
            complain(QStringLiteral("%1: COMMAND before INIT (ignored)").arg(m_peer));
            return;
        }
        // The acknowledgement goes out before the commands are applied, so it precedes any
        // STATE_IND that the responders report at once. It carries its own counter and echoes the
        // COMMAND's.
        if (m_options.acknowledge) {
            QByteArray ack = header(Wire::COMMAND_ACK, 0);
            Wire::putU32(ack, packet.counter); // which COMMAND, then result 0: accepted
            Wire::putU32(ack, 0);
            m_writer->sendPacket(ack);
        }
        onCommands(packet.variables);
        break;
    default:
        complain(QStringLiteral("%1: unexpected packet type %2 (ignored)").arg(m_peer).arg(packet.type));
        break;
    }
}

void SimSession::onCommands(const QVector<Variable> &commands)
{
    for (const Variable &command : commands) {
        if (m_options.protocol == 2) {
            // The intercom service prints its own lines (the registration without its password).
            if (m_intercom)
                m_intercom->respond(nullptr, command);
            continue;
        }
        say(QStringLiteral("COMMAND ") + describe(command));
        // Null once the connection has gone.
        if (m_responders)
            m_responders->respond(command);
    }
}

void SimSession::onReported(const QVector<Variable> &variables)
{
    // Reports made before the handshake or while closing are dropped; the snapshot sent on
    // becoming ready covers the former.
    if (m_ready && !m_closing)
        m_writer->sendPacket(stateIndication(variables));
}

// The handshake is done: the panel gets the state of the whole building, then the scenario.
void SimSession::becomeReady()
{
    // m_ready lets reports through first. The snapshot then precedes the scenario, so the panel
    // has the whole state before any scenario indication.
    m_ready = true;
    if (m_responders)
        m_responders->start();
    sendSnapshot();
    startScenario();
}

void SimSession::sendSnapshot()
{
    const QVector<Variable> state = m_building.state().snapshot();
    // With no kept state, nothing is sent and no line is printed.
    if (state.isEmpty())
        return;
    // Stops early if a send closes the connection, as --drop-after does.
    for (int i = 0; i < state.size() && !m_closing; i += SnapshotPacketVariables)
        m_writer->sendPacket(stateIndication(state.mid(i, SnapshotPacketVariables)));
    say(QStringLiteral("snapshot %1 channels").arg(state.size()));
}

void SimSession::answerInit(const PacketDecoder::Packet &)
{
    // The fault replaces the INIT_ACK and becomeReady is never called, so later COMMANDs are
    // ignored as coming before INIT.
    if (m_options.handshakeFault != Fault::None) {
        m_writer->sendPacket(brokenPacket(m_options.handshakeFault, true));
        say(QStringLiteral("sent a broken packet in place of INIT_ACK"));
        return;
    }
    QByteArray project;
    bool hasProject = false;
    // Read and adopted again at every INIT, so a project changed between connections takes effect.
    // On a read failure, INIT_ACK still goes out without a project and the link becomes ready.
    if (!m_options.projectFile.isEmpty()) {
        QFile file(m_options.projectFile);
        if (file.open(QIODevice::ReadOnly)) {
            project = file.readAll();
            hasProject = true;
            m_building.adopt(m_options.projectFile, project);
        } else {
            complain(QStringLiteral("cannot read project %1: %2 (INIT_ACK without project)")
                         .arg(m_options.projectFile, file.errorString()));
        }
    }
    // Flags 1 marks that a project follows the result.
    QByteArray ack = header(Wire::INIT_ACK, hasProject ? 1 : 0);
    Wire::putU32(ack, 0); // result: accepted
    if (hasProject) {
        const QByteArray sha1 = QCryptographicHash::hash(project, QCryptographicHash::Sha1);
        // The first four bytes of the SHA-1 digest are read as one 32-bit word; the size and the
        // project bytes follow.
        Wire::putU32(ack, Wire::getU32(sha1.constData())); // a 32-bit digest of the project
        Wire::putU32(ack, quint32(project.size()));
        ack.append(project);
    }
    m_writer->sendPacket(ack);
    say(hasProject ? QStringLiteral("INIT_ACK project=%1 bytes").arg(project.size())
                   : QStringLiteral("INIT_ACK no project"));
    becomeReady();
}

QByteArray SimSession::header(quint32 type, quint32 flags, quint32 signature)
{
    QByteArray bytes;
    // Every packet built here, acknowledgements and broken packets included, takes the next
    // counter value. Signature 0 selects the version 3 signature.
    Wire::putHeader(bytes, m_counter++, type, flags, signature ? signature : Wire::SignatureV3);
    return bytes;
}

QByteArray SimSession::stateIndication(const QVector<Variable> &variables)
{
    QByteArray bytes;
    // Version 2 has no header or counter, only the signature before the count.
    if (m_options.protocol == 2)
        Wire::putU32(bytes, Wire::SignatureV2);
    else
        bytes = header(Wire::STATE_IND, 0);
    Wire::putU32(bytes, quint32(variables.size()));
    for (const Variable &variable : variables)
        variable.encode(bytes);
    return bytes;
}

QByteArray SimSession::brokenPacket(Fault fault, bool inHandshake)
{
    QByteArray bytes;
    // Version 2 ignores the fault kind and sends a wrong signature followed by a zero count.
    if (m_options.protocol == 2) {
        Wire::putU32(bytes, BadSignature); // version 2 has only the signature to break
        Wire::putU32(bytes, 0);
        return bytes;
    }
    switch (fault) {
    case Fault::BadSignature:
        // Well formed but wrongly signed: an INIT_ACK during the handshake, a STATE_IND after it,
        // each followed by one zero word.
        bytes = header(inHandshake ? Wire::INIT_ACK : Wire::STATE_IND, 0, BadSignature);
        Wire::putU32(bytes, 0);
        break;
    // A header alone, carrying BrokenType.
    case Fault::BadType:
        bytes = header(BrokenType, 0);
        break;
    case Fault::OutOfPhase:
        // Sends the type of the other phase: a STATE_IND in place of INIT_ACK, or an INIT_ACK on a
        // ready link.
        if (inHandshake) {
            bytes = header(Wire::STATE_IND, 0);
            Wire::putU32(bytes, 0);
        } else {
            bytes = header(Wire::INIT_ACK, 0);
            Wire::putU32(bytes, 0);
        }
        break;
    // An empty packet.
    case Fault::None:
        break;
    }
    return bytes;
}

void SimSession::startScenario()
{
    m_nextStep = 0;
    runScenario();
}

void SimSession::runScenario()
{
    // Runs steps until one must wait, the steps run out or the connection closes. A burst in
    // progress comes before the next step.
    while (!m_closing && !m_waiting) {
        if (m_inBurst) {
            if (!continueBurst())
                return;
            continue;
        }
        const QVector<Step> &steps = m_scenario->steps();
        if (m_nextStep >= steps.size()) {
            // Moving m_nextStep past the end prints the line only once: with three steps it goes
            // from 3 to 4, and later calls no longer find it equal to the size.
            if (m_scenario->complete() && !steps.isEmpty() && m_nextStep == steps.size()) {
                ++m_nextStep; // report once
                say(QStringLiteral("scenario finished"));
            }
            return; // more lines may come from standard input
        }
        if (!runStep(steps.at(m_nextStep++)))
            return;
    }
}

bool SimSession::runStep(const Step &step)
{
    switch (step.kind) {
    case Step::Send:
        // Recorded in the building first, so the kept state and later snapshots match what the
        // panel was sent.
        for (const Variable &variable : step.variables)
            m_building.state().record(variable);
        m_writer->sendPacket(stateIndication(step.variables));
        return true;
    case Step::Delay:
        m_waiting = true;
        // step.count is the pause in milliseconds. Returning false ends the loop until the timer
        // resumes it.
        QTimer::singleShot(int(step.count), this, [this] {
            m_waiting = false;
            runScenario();
        });
        return false;
    case Step::Burst:
        // A copy is kept, since the step list can grow while the burst runs. runScenario then
        // calls continueBurst until it is done.
        m_burst = step;
        m_inBurst = true;
        m_burstDone = 0;
        return true;
    case Step::Inject:
        m_writer->sendPacket(brokenPacket(step.fault, false));
        say(QStringLiteral("sent a broken packet"));
        return true;
    case Step::Partial:
        m_writer->holdNext(qint64(step.count));
        return true;
    case Step::Resume:
        m_writer->resume();
        say(QStringLiteral("resumed"));
        return true;
    case Step::Raw:
        m_writer->sendRaw(step.raw);
        return true;
    case Step::Drop:
        closeWith(QStringLiteral("dropping connection %1").arg(m_peer));
        return false;
    case Step::Quit:
        emit quitRequested();
        return false;
    case Step::Trigger: {
        QString error;
        // A nonzero count triggers the sensor and zero clears it. A failure is only reported, and
        // the scenario goes on.
        if (!SecurityResponder::setOff(m_building, step.id, step.count != 0, &error))
            complain(QStringLiteral("%1 %2 ignored: %3")
                         .arg(step.count ? QStringLiteral("trigger") : QStringLiteral("clear"))
                         .arg(step.id)
                         .arg(error));
        return true;
    }
    }
    return true;
}

// Sends the next slice of the current burst; false when the socket needs to drain first.
bool SimSession::continueBurst()
{
    // Writes up to BurstSlicePackets packets of at most perPacket variables each. Variable k of
    // the burst has identifier id + k % span and integer value k. For example, with count 1200,
    // perPacket 500, span 3 and id 100, the packets hold 500, 500 and 200 variables, and variable
    // 4 is identifier 101 with value 4.
    const Step &burst = m_burst;
    for (quint64 sent = 0; sent < BurstSlicePackets && m_burstDone < burst.count; ++sent) {
        const quint64 n = qMin<quint64>(burst.perPacket, burst.count - m_burstDone);
        QByteArray bytes;
        if (m_options.protocol == 2)
            Wire::putU32(bytes, Wire::SignatureV2);
        else
            bytes = header(Wire::STATE_IND, 0);
        Wire::putU32(bytes, quint32(n));
        // Each variable takes 10 bytes: identifier 4, validity 1, type 1, value 4.
        bytes.reserve(bytes.size() + int(n) * 10);
        for (quint64 i = 0; i < n; ++i, ++m_burstDone) {
            Wire::putU32(bytes, burst.id + quint32(m_burstDone % burst.span));
            Wire::putU8(bytes, Variable::Valid);
            Wire::putU8(bytes, Synchronizer::Value::INT);
            Wire::putU32(bytes, quint32(m_burstDone));
        }
        m_writer->sendPacket(bytes);
        // The writer may have closed the connection while sending, as --drop-after does.
        if (m_closing)
            return false;
    }
    // Finished: returning true lets runScenario go on with the next step.
    if (m_burstDone >= burst.count) {
        m_inBurst = false;
        say(QStringLiteral("burst of %1 sent").arg(burst.count));
        return true;
    }
    // Not finished and too much unsent, so replay waits until bytesWritten finds the backlog below
    // half.
    if (m_socket->bytesToWrite() + m_writer->pending() > BackPressureBytes) {
        m_waiting = true; // resumed by bytesWritten
        return false;
    }
    // Room remains, so runScenario asks for the next slice at once.
    return true;
}

} // namespace Vrel::Glent::Sim
