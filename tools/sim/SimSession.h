#pragma once

#include "Responder.h"
#include "Scenario.h"
#include "SimOptions.h"
#include "Synchronizer/PacketDecoder.h"

#include <QObject>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace Vrel::Glent::Sim {

class PacketWriter;
class ScenarioSource;

// The controller's side of one client connection: the handshake, the session's own packet
// counter, the COMMANDs received and the replay of the scenario.
class SimSession : public QObject
{
    Q_OBJECT

public:
    SimSession(QTcpSocket *socket, const SimOptions &options, ScenarioSource *scenario, QObject *parent);

signals:
    void quitRequested();

private:
    void onReadyRead();
    void onDisconnected();
    void handlePacket(Synchronizer::PacketDecoder::Packet &packet);
    void answerInit(const Synchronizer::PacketDecoder::Packet &init);
    void onCommands(const QVector<Synchronizer::Variable> &commands);
    void closeWith(const QString &reason);

    // Scenario replay.
    void startScenario();
    void runScenario();
    bool runStep(const Step &step); // false: wait before the next step
    bool continueBurst();

    QByteArray header(quint32 type, quint32 flags, quint32 signature = 0);
    QByteArray stateIndication(const QVector<Synchronizer::Variable> &variables);
    QByteArray brokenPacket(Fault fault, bool inHandshake);

    QTcpSocket *m_socket;
    SimOptions m_options;
    ScenarioSource *m_scenario;
    PacketWriter *m_writer;
    QVector<std::shared_ptr<Responder>> m_responders;
    Synchronizer::PacketDecoder m_decoder;
    QString m_peer;
    quint32 m_counter = 0;
    bool m_ready = false; // handshake done
    bool m_closing = false;
    int m_nextStep = -1;    // -1: scenario not started
    bool m_waiting = false; // a delay or back-pressure is pending
    // A burst in progress.
    quint64 m_burstDone = 0;
    bool m_inBurst = false;
    Step m_burst;
};

} // namespace Vrel::Glent::Sim
