// glent-project build: compiles a building description into a project archive.
#include "Command.h"
#include "ToolSupport.h"

#include "BuildingCompiler.h"
#include "Preview.h"
#include "RecordMapper.h"

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Check/ProjectCheck.h"
#include "Logic/Project/Format/ProjectWriter.h"

#include <QRegularExpression>

using namespace Vrel::Glent::Logic::Project;
using namespace Vrel::Glent::Tools::Building;

namespace GlentProjectTool {

namespace {

// The alarm group is armed and disarmed with the project's PIN, entered as four digits on the panel's
// pad: a building with an alarm group needs one (there is no built-in PIN), and one of another
// form could never be entered.
bool checkAlarmPin(const QString &file, const Data &data)
{
    // Any group of kind "Alarm" makes the PIN mandatory. A null entry in the group list is skipped
    // by the `group &&` test rather than dereferenced, and once an alarm group is found the flag
    // stays true.
    bool hasAlarm = false;
    for (const auto &group : data.groups)
        hasAlarm = hasAlarm || (group && group->kind == QLatin1String("Alarm"));
    // A missing PIN with an alarm group is fatal: runBuild then returns NotLoaded before anything
    // is compiled to bytes or written.
    if (hasAlarm && data.pin.isEmpty()) {
        printErr(QStringLiteral("%1: project.pin: required for a building with an alarm group\n").arg(file));
        return false;
    }
    // The pattern is built once per process. The anchors reject "12345" and "12a4" but accept
    // "0042".
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // A PIN of the wrong form only produces a warning, and the function still returns true, so the
    // build goes on. An empty PIN with no alarm group passes without any message.
    if (!data.pin.isEmpty() && !fourDigits.match(data.pin).hasMatch())
        printErr(QStringLiteral("%1: warning: project.pin is not four digits; the panel's PIN pad takes exactly "
                                "four digits, so this PIN cannot be entered\n")
                     .arg(file));
    return true;
}

int runBuild(const QStringList &args)
{
    // Exactly two positional arguments are accepted. Any argument starting with '-' is treated as
    // a misplaced option, so a DESCRIPTION or OUT path beginning with '-' is refused with Usage.
    if (args.size() != 2 || args[0].startsWith(QLatin1Char('-')) || args[1].startsWith(QLatin1Char('-'))) {
        printErr(QStringLiteral("Usage: glent-project build DESCRIPTION OUT\n"));
        return Usage;
    }
    OutProject compiled;
    try {
        // Description errors are printed as "DESCRIPTION: message" and exit with NotLoaded. Other
        // exception types are not caught here.
        compiled = BuildingCompiler::compileFile(args[0]);
    } catch (const DescriptionError &e) {
        printErr(QStringLiteral("%1: %2\n").arg(args[0], QString::fromUtf8(e.what())));
        return NotLoaded;
    }
    const Data data = RecordMapper::toData(compiled);
    if (!checkAlarmPin(args[0], data))
        return NotLoaded;
    // What is written must load again and pass the checks of `info`.
    const QByteArray bare = ProjectWriter::write(data, 7);
    Data reloaded;
    QString error;
    // A failed reload or any check problem returns Problems (1). This separates a compiled but
    // faulty project from an unreadable description (NotLoaded, 2), and in both cases nothing is
    // written to OUT.
    if (!loadBare(bare, &reloaded, &error)) {
        printErr(QStringLiteral("%1: the compiled project does not load: %2\n").arg(args[0], error));
        return Problems;
    }
    const QStringList problems = ProjectCheck::problems(reloaded);
    if (!problems.isEmpty()) {
        printErr(QStringLiteral("%1: the compiled project has problems:\n  %2\n")
                     .arg(args[0], problems.join("\n  ")));
        return Problems;
    }
    // An empty pack result counts as failure. Pack and write failures print only the error text
    // and return NotLoaded.
    const QByteArray zip = Vrel::Glent::Logic::Project::ProjectArchive::pack(bare, &error);
    if (zip.isEmpty() || !writeFile(args[1], zip, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    // views counts every arrangement of every location. Only a strictly larger triangle count
    // replaces the maximum, so with two 500-triangle views in locations 3 and then 5, location 3
    // is reported. With no views, both values stay 0.
    int largest = 0, largestAt = 0, views = 0;
    for (const auto &l : reloaded.locations)
        for (size_t v = 0; v < l->arrangements.size(); ++v, ++views) {
            const int n = Preview::viewTriangles(reloaded, *l, int(v));
            if (n > largest) {
                largest = n;
                largestAt = l->id;
            }
        }
    // The counts come from the reloaded data, and the byte count is the archive's size, not the
    // bare project's.
    printOut(QStringLiteral("%1: %2 objects, %3 groups, %4 locations, %5 views, %6 models; largest view %7 "
                            "triangles (location %8); %9 bytes\n")
                 .arg(args[1])
                 .arg(reloaded.engineries.size())
                 .arg(reloaded.groups.size())
                 .arg(reloaded.locations.size())
                 .arg(views)
                 .arg(reloaded.models.size())
                 .arg(largest)
                 .arg(largestAt)
                 .arg(zip.size()));
    return Clean;
}

// The constructor of this namespace-scope object adds the command to CommandTable during static
// initialization.
const CommandRegistration build{
    {"build", "build DESCRIPTION OUT", "compile a building description (JSON) into a project archive",
     "Reads the building description DESCRIPTION (storeys, rooms, walls with doors and windows,\n"
     "furniture, equipment, scenarios, panels; see resources/Embedded-src/README.md) and writes\n"
     "OUT, a project archive with the triangulated building, its locations, views, controls and\n"
     "groups. The result is loaded again and checked as `info` does before it is written.",
     &runBuild}};

} // namespace

} // namespace GlentProjectTool
