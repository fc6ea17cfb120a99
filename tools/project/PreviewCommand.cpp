// glent-project preview: a software-drawn picture of one view of a project.
#include "Command.h"
#include "ToolSupport.h"

#include "Preview.h"

using namespace Vrel::Glent::Tools::Building;

namespace GlentProjectTool {

namespace {

// Options are removed from a copy of the arguments, and exactly the two paths must be left over.
int runPreview(const QStringList &in)
{
    QStringList args = in;
    // location -1 stands for the root location, as the help text says; view is counted from 1 on
    // the command line.
    int location = -1, view = 1;
    QSize size(1600, 900);
    bool ok = true;
    // Only the first occurrence of an option is removed, together with its value. A missing or
    // non-integer value clears ok. A repeated option stays in args, which breaks the two-argument
    // check and prints the usage line.
    auto option = [&](const QString &name, int *value) {
        const int i = args.indexOf(name);
        if (i < 0)
            return;
        bool good = i + 1 < args.size();
        if (good)
            *value = args[i + 1].toInt(&good);
        ok = ok && good;
        args.erase(args.begin() + i, args.begin() + std::min<int>(i + 2, args.size()));
    };
    option(QStringLiteral("--location"), &location);
    option(QStringLiteral("--view"), &view);
    int width = size.width();
    option(QStringLiteral("--width"), &width);
    // The width must be from 64 to 8192 pixels; the height is derived from it below.
    if (!ok || args.size() != 2 || view < 1 || width < 64 || width > 8192) {
        printErr(QStringLiteral(
            "Usage: glent-project preview FILE OUT.png [--location ID] [--view N] [--width PIXELS]\n"));
        return Usage;
    }
    // The height keeps 16:9 with integer division, so a width of 1600 gives 900 and a width of 100
    // gives 56.
    size = QSize(width, width * 9 / 16);
    ProjectFile project;
    QString error;
    if (!loadProjectFile(args[0], &project, &error)) {
        printErr(QStringLiteral("%1: %2\n").arg(args[0], error));
        return NotLoaded;
    }
    // Preview::render takes a zero-based view index, so view 1 becomes 0.
    const Preview::Result r = Preview::render(project.data, location, view - 1, size);
    if (!r.error.isEmpty()) {
        printErr(QStringLiteral("%1: %2\n").arg(args[0], r.error));
        // A render error returns Problems rather than NotLoaded, because the file itself loaded.
        return Problems;
    }
    // A PNG that cannot be written is reported with the NotLoaded status, like other file faults.
    if (!r.image.save(args[1], "PNG")) {
        printErr(QStringLiteral("%1: cannot write the picture\n").arg(args[1]));
        return NotLoaded;
    }
    printOut(QStringLiteral("%1: %2, view %3 \"%4\": %5 triangles\n")
                 .arg(args[1], r.locationName)
                 .arg(view)
                 .arg(r.viewTitle)
                 .arg(r.triangles));
    return Clean;
}

const CommandRegistration preview{
    {"preview", "preview FILE OUT.png [--location ID] [--view N] [--width PIXELS]",
     "draw a view of a project into a PNG picture, without OpenGL",
     "Draws view N (default 1) of location ID (default: the root location) of the project FILE\n"
     "as the scene camera sees it (vertical field of view 45 degrees, 16:9), flat shaded and\n"
     "painted far to near, and writes it to OUT.png (default 1600 pixels wide). Lights are\n"
     "shown lit, blinds half closed. Needs no display.",
     &runPreview}};

} // namespace

} // namespace GlentProjectTool
