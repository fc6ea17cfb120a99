// glent-project pack / unpack: between a bare project and a project archive.
#include "Command.h"
#include "ToolSupport.h"

#include "Logic/Project/Archive/ProjectArchive.h"

using namespace Vrel::Glent::Logic::Project;

namespace GlentProjectTool {

namespace {

// Splits "--no-check" off the two paths.
bool parse(QStringList args, QString *in, QString *out, bool *check)
{
    *check = !args.removeAll(QStringLiteral("--no-check")) ? true : false;
    // check stays true unless "--no-check" appears. removeAll drops every copy wherever it stands,
    // so the flag may come before, between or after the two paths, which must both remain.
    if (args.size() != 2 || args[0].startsWith(QLatin1Char('-')) || args[1].startsWith(QLatin1Char('-')))
        return false;
    *in = args[0];
    *out = args[1];
    return true;
}

// Reads the input raw, refuses anything extract treats as an archive, optionally test-loads it,
// then packs the unchanged bytes.
int runPack(const QStringList &args)
{
    QString in, out, error;
    bool check;
    if (!parse(args, &in, &out, &check)) {
        printErr(QStringLiteral("Usage: glent-project pack [--no-check] PROJECT ARCHIVE\n"));
        return Usage;
    }
    QByteArray bare;
    if (!readFile(in, &bare, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    // Every status other than NotArchive is refused, including a damaged zip, so one archive is
    // never packed inside another.
    if (ProjectArchive::extract(bare).status != ProjectArchive::Status::NotArchive) {
        printErr(QStringLiteral("%1: already a zip archive\n").arg(in));
        return NotLoaded;
    }
    Data data;
    // The loaded Data serves only as a test and is then dropped; the bytes written are the input
    // bytes as read.
    if (check && !loadBare(bare, &data, &error)) {
        printErr(QStringLiteral("%1: %2\n").arg(in, error));
        return NotLoaded;
    }
    const QByteArray zip = ProjectArchive::pack(bare, &error);
    // An empty result from pack is treated as failure, and the message comes from pack's error
    // output.
    if (zip.isEmpty() || !writeFile(out, zip, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    printOut(QStringLiteral("%1: %2 bytes packed into %3 (%4 bytes)\n")
                 .arg(in)
                 .arg(bare.size())
                 .arg(out)
                 .arg(zip.size()));
    return Clean;
}

// Only the Extracted status is accepted; a bare project or a damaged archive is reported with
// r.error.
int runUnpack(const QStringList &args)
{
    QString in, out, error;
    bool check;
    if (!parse(args, &in, &out, &check)) {
        printErr(QStringLiteral("Usage: glent-project unpack [--no-check] ARCHIVE PROJECT\n"));
        return Usage;
    }
    QByteArray zip;
    if (!readFile(in, &zip, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    const ProjectArchive::Result r = ProjectArchive::extract(zip);
    if (r.status != ProjectArchive::Status::Extracted) {
        printErr(QStringLiteral("%1: %2\n").arg(in, r.error));
        return NotLoaded;
    }
    Data data;
    // The check loads the extracted member, not the zip bytes.
    if (check && !loadBare(r.bytes, &data, &error)) {
        printErr(QStringLiteral("%1: %2\n").arg(in, error));
        return NotLoaded;
    }
    // writeFile goes through QSaveFile, so a failed write leaves any existing PROJECT as it was.
    if (!writeFile(out, r.bytes, &error)) {
        printErr(error + QLatin1Char('\n'));
        return NotLoaded;
    }
    printOut(QStringLiteral("%1: %2 bytes unpacked into %3\n").arg(in).arg(r.bytes.size()).arg(out));
    return Clean;
}

const CommandRegistration pack{
    {"pack", "pack [--no-check] PROJECT ARCHIVE", "pack a bare project into a project archive",
     "Writes ARCHIVE, a zip archive whose member \"quillo-project.vrp\" holds the bare\n"
     "project PROJECT. PROJECT must load first, unless --no-check is given.",
     &runPack}};
const CommandRegistration unpack{
    {"unpack", "unpack [--no-check] ARCHIVE PROJECT", "extract the bare project from a project archive",
     "Writes PROJECT, the member \"quillo-project.vrp\" of the zip archive ARCHIVE.\n"
     "The extracted project must load first, unless --no-check is given.",
     &runUnpack}};

} // namespace

} // namespace GlentProjectTool
