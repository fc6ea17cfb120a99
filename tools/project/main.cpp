// glent-project: inspect, check, convert and dump Glent projects.
#include "Command.h"
#include "ToolSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace GlentProjectTool {

namespace {
// The vector is built on first use, so add works whenever it is first called, even while other
// files' statics are being initialised.
std::vector<Command> &table()
{
    static std::vector<Command> commands;
    return commands;
}
} // namespace

void CommandTable::add(const Command &command)
{
    table().push_back(command);
    // The table is sorted again after each add, so all() and the overview always list commands in
    // byte order of their names.
    std::sort(table().begin(), table().end(),
              [](const Command &a, const Command &b) { return qstrcmp(a.name, b.name) < 0; });
}

const std::vector<Command> &CommandTable::all()
{
    return table();
}

// Exact, case-sensitive match on the name; null when no command has it.
const Command *CommandTable::find(const QString &name)
{
    for (const Command &c : table())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

} // namespace GlentProjectTool

using namespace GlentProjectTool;

// Builds the help text from the table at call time, so it lists whatever has been added by then.
static QString overview()
{
    QString text =
        QStringLiteral("Usage: glent-project COMMAND [ARGS...]\n"
                       "       glent-project COMMAND --help\n\n"
                       "Inspects and converts Glent projects: bare tagged projects (\"TF04\" to \"TF07\")\n"
                       "and project archives (zip files whose member \"quillo-project.vrp\" holds one).\n\n"
                       "Commands:\n");
    for (const Command &c : CommandTable::all())
        text += QStringLiteral("  %1\n      %2\n").arg(QLatin1String(c.synopsis), QLatin1String(c.summary));
    text += QStringLiteral(
        "\nExit status: 0 done and clean, 1 problems found in the project, 2 the file does not\n"
        "load (the reader's message is printed), 64 wrong usage.\n");
    return text;
}

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // "help NAME" with a known command prints that command's help. "help" with an unknown or
    // missing name prints the overview with status Clean. No arguments at all prints it to stderr
    // with status Usage.
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h") ||
        args[0] == QLatin1String("help")) {
        if (args.size() >= 2 && args[0] == QLatin1String("help")) {
            if (const Command *c = CommandTable::find(args[1])) {
                printOut(QStringLiteral("Usage: glent-project %1\n\n%2\n")
                             .arg(QLatin1String(c->synopsis), QLatin1String(c->help)));
                return Clean;
            }
        }
        if (args.isEmpty()) {
            printErr(overview());
            return Usage;
        }
        printOut(overview());
        return Clean;
    }
    const Command *command = CommandTable::find(args[0]);
    if (!command) {
        printErr(QStringLiteral("glent-project: unknown command \"%1\"\n\n").arg(args[0]) + overview());
        return Usage;
    }
    const QStringList rest = args.mid(1);
    // --help or -h anywhere in a command's arguments wins before any application object exists.
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
        printOut(QStringLiteral("Usage: glent-project %1\n\n%2\n")
                     .arg(QLatin1String(command->synopsis), QLatin1String(command->help)));
        return Clean;
    }
    // The application is created only now, and a GUI one only for commands that ask for it. It
    // lives until run returns.
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    return command->run(rest);
}
