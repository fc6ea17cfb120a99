// glent-project info: a readable report of a project and of the problems found in it.
#include "Command.h"
#include "ToolSupport.h"

#include "Logic/Project/Check/ProjectCheck.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/ClimateGroup.h"

#include <QMap>
#include <QSet>

#include <functional>

using namespace Vrel::Glent::Logic::Project;

namespace GlentProjectTool {

namespace {

// Every section of the file with its record count, in file order (also the skipped ones).
QString sectionCounts(const QByteArray &bare)
{
    // Re-reads the bare bytes with a fresh Loader instead of using the loaded Data, so sections
    // the data model does not use are counted too.
    QString text;
    Loader loader(bare);
    // The format number comes from the version read first, and every later readView needs it.
    const unsigned number = Data::formatNumberOf(loader.readVersion());
    // The first view after the version is read and discarded, so the loop below sees only the
    // views that follow it.
    loader.readView(number);
    while (!loader.atEnd()) {
        // Each remaining view is one section, and child 0 of it holds the section name as text.
        const Loader::NodeView section = loader.readView(number);
        const QString name = section.getObjField(0).getText();
        const bool known = name == QLatin1String("Engineries") || name == QLatin1String("Subgineries") ||
                           name == QLatin1String("Locations") || name == QLatin1String("Models");
        // The record count is childCount minus one because child 0 is the name field, so a section
        // with 5 children reports 4 records. Any name other than the four known ones is marked as
        // skipped.
        text += QStringLiteral("  %1: %2 records%3\n")
                    .arg(name)
                    .arg(section.childCount() - 1)
                    .arg(known ? QString() : QStringLiteral(" (not used, skipped)"));
    }
    // If the loop ran zero times, the list prints "(none)" instead of nothing.
    return text.isEmpty() ? QStringLiteral("  (none)\n") : text;
}

QString plural(qint64 n, const char *one, const char *many)
{
    // Only n == 1 takes the singular, so 0 reads "0 views" and 1 reads "1 view".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Builds an indented tree of locations; each location's parent is read from its path, not from a
// parent field.
QString locationTree(const Data &p)
{
    QMap<qint32, const Location *> byId;
    QMap<qint32, QList<qint32>> children;
    for (const auto &l : p.locations)
        byId.insert(l->id, l.get());
    for (const auto &l : p.locations) {
        // The parent is the entry before the last in path, so path [1, 10, 105] files 105 under
        // 10. The root location and paths with fewer than two entries get no parent.
        if (l->path.size() >= 2 && l->id != p.rootLocationId)
            children[l->path[l->path.size() - 2]].append(l->id);
    }
    QString text;
    QSet<qint32> shown;
    // A std::function is used so the lambda can call itself; each level of depth adds two spaces
    // to the fixed two-space indent.
    std::function<void(qint32, int)> show = [&](qint32 id, int depth) {
        const Location *l = byId.value(id);
        // Ids missing from byId are skipped, such as a child whose location does not exist. So are
        // ids already shown, which also stops a cycle in the parent links from recursing forever.
        if (!l || shown.contains(id))
            return;
        shown.insert(id);
        text += QStringLiteral("  %1%2 \"%3\"%4: %5, %6, %7\n")
                    .arg(QString(depth * 2, QLatin1Char(' ')))
                    .arg(l->id)
                    .arg(l->name)
                    .arg(l->code.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(l->code))
                    .arg(plural(qint64(l->arrangements.size()), "view", "views"))
                    .arg(plural(qint64(l->models.size()), "model", "models"))
                    .arg(plural(qint64(l->engineries.size()), "piece of equipment", "pieces of equipment"));
        // For a leaf, children.value gives an empty list; children appear in the order of
        // p.locations.
        for (const qint32 child : children.value(id))
            show(child, depth + 1);
    };
    // If rootLocationId names no location, nothing is printed here and every location falls to the
    // part below.
    show(p.rootLocationId, 0);
    for (const auto &l : p.locations) {
        // At the first location the root did not reach, one heading is written and every unreached
        // location is shown at depth 1 with its subtree. The break keeps the heading from
        // repeating, and show skips those already printed under an earlier one.
        if (!shown.contains(l->id)) {
            text += QStringLiteral("  not under the root:\n");
            for (const auto &other : p.locations)
                if (!shown.contains(other->id))
                    show(other->id, 1);
            break;
        }
    }
    return text.isEmpty() ? QStringLiteral("  (none)\n") : text;
}

// Builds the whole report in one string and prints it once. Once the file loads, the exit status
// depends only on ProjectCheck's problem list.
int runInfo(const QStringList &args)
{
    // Exactly one argument is accepted, and it must not look like an option.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        printErr(QStringLiteral("Usage: glent-project info FILE\n"));
        return Usage;
    }
    ProjectFile project;
    QString error;
    if (!loadProjectFile(args[0], &project, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    const Data &p = project.data;
    QString t;
    // For an archive, the line also gives the extracted member's length next to the size of the
    // file on disk.
    t += QStringLiteral("File: %1 (%2, %3 bytes%4)\n")
             .arg(project.path)
             .arg(project.archive ? QStringLiteral("project archive") : QStringLiteral("bare project"))
             .arg(project.fileSize)
             .arg(project.archive
                      ? QStringLiteral("; member \"quillo-project.vrp\", %1 bytes").arg(project.bare.size())
                      : QString());
    t += QStringLiteral("Version: %1 (format %2)\n")
             .arg(ProjectWriter::versionTag(p.formatNumber))
             .arg(p.formatNumber);
    t += QStringLiteral("Header:\n");
    t += QStringLiteral("  format version: %1\n").arg(p.formatVersion);
    t += QStringLiteral("  project id: %1\n").arg(p.projectId);
    t += QStringLiteral("  title: %1\n").arg(p.title);
    t += QStringLiteral("  revision: %1\n").arg(p.revision);
    t += QStringLiteral("  owner: %1\n").arg(p.owner);
    // Only whether a PIN is set is reported, never its value.
    t += QStringLiteral("  access PIN: %1\n")
             .arg(p.pin.isEmpty() ? QStringLiteral("none") : QStringLiteral("set (not shown)"));
    t += QStringLiteral("  root location: %1\n").arg(p.rootLocationId);
    // The caption is reported only from format 5 on.
    if (p.formatNumber >= 5)
        t += QStringLiteral("  caption: %1\n").arg(p.caption);

    // Counts come from project.bare, the tagged bytes after any extraction, not from the file
    // bytes.
    t += QStringLiteral("Sections:\n") + sectionCounts(project.bare);

    // The QMap keeps types sorted by name, so the listing is alphabetical with a count per type.
    QMap<QString, int> byType;
    for (const auto &e : p.engineries)
        byType[e->type] += 1;
    t += QStringLiteral("Equipment by type (%1):\n").arg(p.engineries.size());
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it)
        t += QStringLiteral("  %1: %2\n").arg(it.key()).arg(it.value());
    if (byType.isEmpty())
        t += QStringLiteral("  (none)\n");

    t += QStringLiteral("Groups (%1):\n").arg(p.groups.size());
    for (const auto &g : p.groups) {
        QStringList features;
        // Only climate groups list features; groups of any other class print their member count
        // alone.
        if (const auto *c = dynamic_cast<const ClimateGroup *>(g.get())) {
            if (c->hasTemperature)
                features << QStringLiteral("temperature");
            if (c->hasThermoregulator)
                features << QStringLiteral("thermoregulator");
            if (c->hasFan)
                features << QStringLiteral("fan");
            if (c->hasHeatedFloor)
                features << QStringLiteral("heated floor");
        }
        t += QStringLiteral("  %1 %2 in location %3: %4%5\n")
                 .arg(g->id)
                 .arg(g->kind)
                 .arg(g->locationId)
                 .arg(plural(qint64(g->members.size()), "member", "members"))
                 .arg(features.isEmpty() ? QString()
                                         : QStringLiteral("; ") + features.join(QStringLiteral(", ")));
    }
    if (p.groups.empty())
        t += QStringLiteral("  (none)\n");

    t += QStringLiteral("Locations (%1):\n").arg(p.locations.size()) + locationTree(p);

    qint64 vertexTotal = 0, triangleTotal = 0;
    t += QStringLiteral("Models (%1):\n").arg(p.models.size());
    for (const auto &m : p.models) {
        vertexTotal += qint64(m->vertices.size());
        // Triangles are the index count divided by 3 with integer division, so 10 indices count as
        // 3 triangles and the leftover one is ignored.
        triangleTotal += qint64(m->indices.size() / 3);
        t += QStringLiteral("  %1: %2, %3; %4, %5, %6, %7\n")
                 .arg(m->id)
                 .arg(plural(qint64(m->vertices.size()), "vertex", "vertices"))
                 .arg(plural(qint64(m->indices.size() / 3), "triangle", "triangles"))
                 .arg(plural(qint64(m->constructions.size()), "construction", "constructions"))
                 .arg(plural(qint64(m->surfaces.size()), "control surface", "control surfaces"))
                 .arg(plural(qint64(m->navSurfaces.size()), "navigation surface", "navigation surfaces"))
                 .arg(plural(qint64(m->labels.size()), "label", "labels"));
    }
    // The total line appears only when there is at least one model.
    if (!p.models.empty())
        t += QStringLiteral("  total: %1, %2\n")
                 .arg(plural(vertexTotal, "vertex", "vertices"))
                 .arg(plural(triangleTotal, "triangle", "triangles"));

    const QStringList problems = ProjectCheck::problems(p);
    if (problems.isEmpty()) {
        t += QStringLiteral("Problems: none\n");
    } else {
        t += QStringLiteral("Problems (%1):\n").arg(problems.size());
        for (const QString &problem : problems)
            t += QStringLiteral("  - %1\n").arg(problem);
    }
    printOut(t);
    // A project with problems still prints the full report to standard output; only the exit
    // status differs.
    return problems.isEmpty() ? Clean : Problems;
}

const CommandRegistration info{
    {"info", "info FILE", "report version, header, contents and problems of a project",
     "Reads the project FILE, bare or a project archive, and reports its version, header, the\n"
     "record count of every section, the equipment by type, the groups, the location tree, the models\n"
     "with their vertex and triangle counts, and every problem found: identifiers that refer to\n"
     "nothing (group members, controls, transitions, widgets, labels, surfaces, views), duplicated\n"
     "identifiers, and triangle indices or index ranges outside a model's geometry.\n"
     "The access PIN is never printed.\n\n"
     "Exit status: 0 clean, 1 problems found, 2 the file does not load (with the reader's message).",
     &runInfo}};

} // namespace

} // namespace GlentProjectTool
