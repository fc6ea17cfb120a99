#pragma once

// Writes a compiled building as a tagged project ("TF07") and packs it into a project archive (a zip
// archive whose member "quillo-project.vrp" holds the project).

#include "Output.h"

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Tools::Building {

class ProjectWriter
{
public:
    static QByteArray projectBytes(const OutProject &project);
    // Writes the archive to path; returns false with a message in error on failure.
    static bool writeArchive(const QByteArray &projectBytes, const QString &path, QString *error);
    static const char *memberName() { return "quillo-project.vrp"; }
};

} // namespace Vrel::Glent::Tools::Building
