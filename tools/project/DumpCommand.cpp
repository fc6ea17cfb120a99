// glent-project dump --json: the whole record tree as JSON.
#include "Command.h"
#include "ToolSupport.h"

#include "Logic/Project/Json/ProjectJson.h"

#include <cstdio>

using namespace Vrel::Glent::Logic::Project;

namespace GlentProjectTool {

namespace {

int runDump(const QStringList &input)
{
    QStringList args = input;
    // removeAll strips every occurrence of a flag, so flags may be repeated and may appear
    // anywhere. What remains must be the single FILE.
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    ProjectJson::Options options;
    options.showSecrets = args.removeAll(QStringLiteral("--show-secrets")) > 0;
    // Geometry is included by default and is turned off only when --no-geometry was present.
    options.geometry = args.removeAll(QStringLiteral("--no-geometry")) == 0;
    // --json is required; without it, or with zero or several remaining arguments, the usage text
    // is printed and Usage (64) is returned.
    if (!json || args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        printErr(QStringLiteral("Usage: glent-project dump --json [--show-secrets] [--no-geometry] FILE\n"));
        return Usage;
    }
    ProjectFile project;
    QString error;
    // A load failure prints the loader's message and returns NotLoaded, and nothing is written to
    // standard output.
    if (!loadProjectFile(args[0], &project, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    const std::string text = ProjectJson::write(project.data, options);
    // The JSON text is written byte for byte to standard output, with no newline added here.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return Clean;
}

// This registration works the same way as the one for build: its constructor adds the dump command
// to CommandTable at static initialization.
const CommandRegistration dump{
    {"dump", "dump --json [--show-secrets] [--no-geometry] FILE",
     "print the whole record tree as JSON (for diffing projects)",
     "Prints every record of the project FILE (bare or archive) as JSON, one member per line, in file\n"
     "order, so that two projects can be compared with diff. The access PIN and intercom passwords are\n"
     "printed as \"***\" unless --show-secrets is given. With --no-geometry, each model's vertex and\n"
     "index lists are replaced by their counts.",
     &runDump}};

} // namespace

} // namespace GlentProjectTool
