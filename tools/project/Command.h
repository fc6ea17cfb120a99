#pragma once

#include <QStringList>

#include <vector>

namespace GlentProjectTool {

// Exit status shared by the subcommands.
enum Exit { Clean = 0, Problems = 1, NotLoaded = 2, Usage = 64 };

// One subcommand. `run` gets the arguments after the subcommand's name and returns the exit status.
struct Command
{
    const char *name;
    const char *synopsis; // e.g. "info FILE"
    const char *summary;  // one line for the overview
    const char *help;     // the subcommand's own help text (may be empty)
    int (*run)(const QStringList &args);
    bool needsGui = false; // the tool then creates a QGuiApplication instead of a QCoreApplication
};

class CommandTable
{
public:
    static void add(const Command &command);
    static const std::vector<Command> &all();
    static const Command *find(const QString &name);
};

// Place one of these at namespace scope in the subcommand's file:
//   static const CommandRegistration registration{{"info", "info FILE", "...", "...", &runInfo}};
struct CommandRegistration
{
    explicit CommandRegistration(const Command &command) { CommandTable::add(command); }
};

} // namespace GlentProjectTool
