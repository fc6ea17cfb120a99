#pragma once

// Project archives as the client reads them: a zip archive whose member "quillo-project.vrp" holds
// the tagged project. Writing packs bytes; reading accepts an archive or bare tagged bytes.

#include "Logic/Project/Data.h"

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Tools::Building {

class ProjectArchive
{
public:
    static const char *memberName() { return "quillo-project.vrp"; }
    // Packs the tagged project into an archive file (written atomically). False with a message on error.
    static bool write(const QByteArray &project, const QString &path, QString *error);
    // The tagged project bytes of an archive (or the bytes themselves when they are no archive).
    // False with a message on error.
    static bool unpack(const QByteArray &file, QByteArray *project, QString *error);
    // Reads and parses a project file. False with a message on error.
    static bool load(const QString &path, Logic::Project::Data *data, QString *error);
};

} // namespace Vrel::Glent::Tools::Building
