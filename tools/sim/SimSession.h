#pragma once

#include "Scenario.h"
#include "SimOptions.h"
#include "Synchronizer/PacketDecoder.h"

#include <QObject>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace Vrel::Glent::Sim {

class Building;
class IntercomResponder;
class PacketWriter;
class ResponderSet;
class ScenarioSource;

// The controller's side of one client connection: the handshake, the snapshot of the building's
// state that follows it, the session's own packet counter, the COMMANDs received (handed to the
// connection's responders), the building's state changes and the replay of the scenario.
class SimSession : public QObject
{
    Q_OBJECT

public:
    SimSession(QTcpSocket *socket, const SimOptions &options, ScenarioSource *scenario, Building &building,
               QObject *parent);

signals:
    void quitRequested();

private:
    void onReadyRead();
    void onDisconnected();
    void handlePacket(Synchronizer::PacketDecoder::Packet &packet);
    void answerInit(const Synchronizer::PacketDecoder::Packet &init);
    void onCommands(const QVector<Synchronizer::Variable> &commands);
    void onReported(const QVector<Synchronizer::Variable> &variables);
    void becomeReady();
    void sendSnapshot();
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
    Building &m_building;
    PacketWriter *m_writer;
    ResponderSet *m_responders;
    IntercomResponder *m_intercom = nullptr; // version 2: the intercom companion's side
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
