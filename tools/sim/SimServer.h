#pragma once

#include "SimOptions.h"

#include <QObject>

QT_BEGIN_NAMESPACE
class QTcpServer;
QT_END_NAMESPACE

namespace Vrel::Glent::Sim {

class Building;
class ScenarioSource;

// Accepts panels; every connection gets its own session. The building they all see is the
// server's, so its state outlives the connections.
class SimServer : public QObject
{
    Q_OBJECT

public:
    SimServer(const SimOptions &options, ScenarioSource *scenario, QObject *parent = nullptr);
    bool listen(QString *error);

signals:
    void quitRequested();

private:
    void onNewConnection();

    SimOptions m_options;
    ScenarioSource *m_scenario;
    Building *m_building;
    QTcpServer *m_server;
};

} // namespace Vrel::Glent::Sim
