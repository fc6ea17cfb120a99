/*
 * Parses the command line into an action and answers help, version and usage errors on the console
 * before any toolkit object exists. For a normal run, it builds a reduced argv for the
 * application, creates it, and routes the "quillo" URL scheme to openFromBrowser before running
 * the event loop.
 */
#include "System/CommandLine.h"
#include "System/GlentApp.h"
#include "System/StartupTimings.h"

#include <QDesktopServices>

#include <cstdio>
#include <vector>

using Vrel::Glent::System::CommandLine;

int main(int argc, char *argv[])
{
    // The command line is read before the application object exists: --help, --version and unusable
    // options need no display.
    Vrel::Glent::System::StartupTimings::mark("main");
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(args);
    switch (commandLine.action()) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(CommandLine::helpText()), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(qPrintable(CommandLine::versionText()), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "glent: %s\nTry 'glent --help' for the options.\n",
                     qPrintable(commandLine.error()));
        return CommandLine::UsageError;
    case CommandLine::Action::Run:
        break;
    }

    // The application object sees the program name and the toolkit's own options only.
    std::vector<QByteArray> toolkitStore;
    for (const QString &a : commandLine.toolkitArguments())
        toolkitStore.push_back(a.toLocal8Bit());
    // toolkitStore owns the bytes and toolkitArgv points into them. Both must outlive the
    // application, which keeps argc and argv by reference.
    std::vector<char *> toolkitArgv;
    for (QByteArray &a : toolkitStore)
        toolkitArgv.push_back(a.data());
    // A terminating null pointer, as argv conventionally has; it is not counted in argc.
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = int(toolkitStore.size());

    // Application attributes like this one take effect only when set before the application object
    // is created.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    Vrel::Glent::System::GlentApp app(toolkitArgc, toolkitArgv.data(), commandLine);
    // The handler is called by name through the meta-object, so openFromBrowser must stay a slot
    // taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("quillo"), &app, "openFromBrowser");
    return app.exec();
}
