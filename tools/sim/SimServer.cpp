/*
 * Listens for panels on TCP and gives each accepted socket its own SimSession. One Building, made
 * in the constructor with the answer delay and owned by the server, is handed to every session.
 * Its kept state is therefore shared by all connections and outlives each of them. listen() prints
 * the listening line and loads the project into that building before any client arrives.
 */
#include "SimServer.h"

#include "Building.h"
#include "Console.h"
#include "ScenarioSource.h"
#include "SimSession.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace Vrel::Glent::Sim {

SimServer::SimServer(const SimOptions &options, ScenarioSource *scenario, QObject *parent)
    : QObject(parent), m_options(options), m_scenario(scenario),
      m_building(new Building(options.answerDelayMs, this)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimServer::onNewConnection);
}

bool SimServer::listen(QString *error)
{
    // With port 0 the system chooses the port; the real one is read back from the server for the
    // listening line.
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
    // A project that cannot be read here is only reported: listen still succeeds, and each INIT
    // tries the file again.
    if (!m_options.projectFile.isEmpty()) {
        QFile file(m_options.projectFile);
        if (file.open(QIODevice::ReadOnly))
            m_building->adopt(m_options.projectFile, file.readAll());
        else
            complain(
                QStringLiteral("cannot read project %1: %2").arg(m_options.projectFile, file.errorString()));
    }
    return true;
}

void SimServer::onNewConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several. Each
    // session is a child of the server, and its quitRequested is forwarded as the server's own.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto *session = new SimSession(socket, m_options, m_scenario, *m_building, this);
        connect(session, &SimSession::quitRequested, this, &SimServer::quitRequested);
    }
}

} // namespace Vrel::Glent::Sim
