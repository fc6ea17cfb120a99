// glent-sim: a building controller on the desk. See `glent-sim --help`.
#include "ClimateResponder.h"
#include "Console.h"
#include "ScenarioSource.h"
#include "SimOptions.h"
#include "SimServer.h"

#include <QCoreApplication>
#include <csignal>

using namespace Vrel::Glent::Sim;

// Starts the simulator: it ignores SIGPIPE so a write to a closed pipe or socket doesn't end the
// process, then parses options, where a negative result exits with 0 and a positive one is the
// exit code. It seeds the climate model, then follows stdin for "-" or loads a named scenario file
// (failure exits 2). Quit signals from server or scenario are queued to the event loop, and a
// listen failure exits 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glent-sim"));
    std::signal(SIGPIPE, SIG_IGN);

    SimOptions options;
    if (const int code = parseOptions(QCoreApplication::arguments(), options))
        return code < 0 ? 0 : code;
    ClimateResponder::setModel({options.climateTickMs, options.writer.seed});

    ScenarioSource scenario;
    QString error;
    if (options.scenario == QLatin1String("-")) {
        scenario.followStdin();
    } else if (!options.scenario.isEmpty() && !scenario.loadFile(options.scenario, &error)) {
        complain(error);
        return 2;
    }

    SimServer server(options, &scenario);
    QObject::connect(&server, &SimServer::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&scenario, &ScenarioSource::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!server.listen(&error)) {
        complain(error);
        return 1;
    }
    return app.exec();
}
