#include "BuildingCompiler.h"
#include "Preview.h"
#include "ProjectArchive.h"
#include "RecordMapper.h"

#include "Logic/Project/ProjectWriter.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace Vrel::Glent::Tools::Building;

// A developer entry point. build compiles a description and writes it as a project archive, and
// stats loads an archive and prints its counts and its heaviest view. Any other first argument
// loads the archive and renders one view to a PNG.
int main(int argc, char **argv)
{
    // Defaults to the offscreen platform unless the caller chose one, so rendering needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // Every mode, stats included, needs at least three arguments after the program name.
    if (args.size() < 4) {
        err << "usage: build DESC OUT | preview DESC OUT.png [--location ID] [--view N]\n";
        return 2;
    }
    try {
        if (args[1] == "build") {
            const OutProject p = BuildingCompiler::compileFile(args[2]);
            const QByteArray bytes = Vrel::Glent::Logic::Project::ProjectWriter::write(RecordMapper::toData(p), 7);
            QString e;
            if (!ProjectArchive::write(bytes, args[3], &e)) {
                err << e << "\n";
                return 1;
            }
            return 0;
        }
        Vrel::Glent::Logic::Project::Data p;
        QString e;
        if (!ProjectArchive::load(args[2], &p, &e)) {
            err << e << "\n";
            return 1;
        }
        if (args[1] == "stats") {
            int worst = 0, worstLoc = 0, views = 0;
            for (const auto &l : p.locations)
                for (size_t v = 0; v < l->arrangements.size(); ++v) {
                    ++views;
                    const int n = Preview::viewTriangles(p, *l, int(v));
                    if (n > worst) {
                        worst = n;
                        worstLoc = l->id;
                    }
                }
            err << p.engineries.size() << " objects, " << p.groups.size() << " groups, " << p.locations.size()
                << " locations, " << views << " views, largest view " << worst << " triangles (location " << worstLoc
                << ")\n";
            return 0;
        }
        // Any first argument other than build or stats renders a preview. --view is 1-based on the
        // command line (--view 2 selects index 1), and location stays -1 without --location. A
        // flag in last place with no value is ignored.
        int loc = -1, view = 0;
        for (int i = 4; i + 1 < args.size(); ++i) {
            if (args[i] == "--location")
                loc = args[i + 1].toInt();
            if (args[i] == "--view")
                view = args[i + 1].toInt() - 1;
        }
        // Previews are always rendered at 1600x900.
        const Preview::Result r = Preview::render(p, loc, view, QSize(1600, 900));
        if (!r.error.isEmpty()) {
            err << r.error << "\n";
            return 1;
        }
        r.image.save(args[3]);
        err << r.triangles << " triangles\n";
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
