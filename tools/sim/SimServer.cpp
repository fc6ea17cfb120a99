#include "SimServer.h"

#include "Console.h"
#include "ScenarioSource.h"
#include "SimSession.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace Vrel::Glent::Sim {

SimServer::SimServer(const SimOptions &options, ScenarioSource *scenario, QObject *parent)
    : QObject(parent), m_options(options), m_scenario(scenario), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimServer::onNewConnection);
}

bool SimServer::listen(QString *error)
{
    if (!m_server->listen(QHostAddress(m_options.address), m_options.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_options.address)
                     .arg(m_options.port)
                     .arg(m_server->errorString());
        return false;
    }
    say(QStringLiteral("listening on %1:%2 (protocol %3)")
            .arg(m_server->serverAddress().toString())
            .arg(m_server->serverPort())
            .arg(m_options.protocol));
    return true;
}

void SimServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto *session = new SimSession(socket, m_options, m_scenario, this);
        connect(session, &SimSession::quitRequested, this, &SimServer::quitRequested);
    }
}

} // namespace Vrel::Glent::Sim
