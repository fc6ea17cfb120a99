/*
 * Console output, whole-file reading and writing, and project loading for the project tool.
 * loadProjectFile chains readFile, ProjectArchive::extract and loadBare, and prefixes each failure
 * with the path. Every function reports failure as false plus a message in *error instead of
 * throwing, and project loading accepts both a zip archive and bare tagged bytes.
 */
#include "ToolSupport.h"

#include "Logic/Project/Archive/ProjectArchive.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace Vrel::Glent::Logic::Project;

namespace GlentProjectTool {

void printOut(const QString &text)
{
    // The text is encoded to UTF-8 and written as raw bytes with no newline added, so callers must
    // include their own.
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

void printErr(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
}

bool readFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Projects are tens of megabytes; a file beyond the archive member cap is no project.
    if (file.size() > ProjectArchive::DefaultSizeCap) {
        *error = QStringLiteral("%1: %2 bytes, more than the limit of %3")
                     .arg(path)
                     .arg(file.size())
                     .arg(ProjectArchive::DefaultSizeCap);
        return false;
    }
    *bytes = file.readAll();
    // readAll can fail partway through, so the device error is checked after the read, not only at
    // open.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place only after every byte was
    // written. A short write or a failed commit therefore leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool loadBare(const QByteArray &bare, Data *data, QString *error)
{
    // Loader and Data::load report faults by throwing. Loading into a local Data and moving it
    // only on success leaves *data unchanged when loading fails.
    try {
        Loader loader(bare);
        Data loaded;
        loaded.load(loader);
        *data = std::move(loaded);
        return true;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool loadProjectFile(const QString &path, ProjectFile *project, QString *error)
{
    QByteArray bytes;
    if (!readFile(path, &bytes, error))
        return false;
    project->path = path;
    project->fileSize = bytes.size();
    // extract decides between an archive and bare bytes; any status other than these two is an
    // archive fault.
    const ProjectArchive::Result archive = ProjectArchive::extract(bytes);
    switch (archive.status) {
    case ProjectArchive::Status::Extracted:
        project->archive = true;
        project->bare = archive.bytes;
        break;
    case ProjectArchive::Status::NotArchive:
        // The file bytes themselves are the project, and archive stays false.
        project->bare = bytes;
        break;
    default:
        *error = QStringLiteral("%1: %2").arg(path, archive.error);
        return false;
    }
    // On failure, project already holds path, fileSize and bare; the reader's message is prefixed
    // with the path.
    if (!loadBare(project->bare, &project->data, error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

} // namespace GlentProjectTool
