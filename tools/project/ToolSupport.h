#pragma once

#include "Logic/Project/Records/Data.h"

#include <QByteArray>
#include <QString>

namespace GlentProjectTool {

void printOut(const QString &text);
void printErr(const QString &text);

// Reads a whole file; false with a message when it cannot.
bool readFile(const QString &path, QByteArray *bytes, QString *error);
// Writes a whole file atomically; false with a message when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

// A project file as the program would take it: a zip archive's member, or bare tagged bytes.
struct ProjectFile
{
    QString path;
    qint64 fileSize = 0;
    bool archive = false;
    QByteArray bare; // the tagged project
    Vrel::Glent::Logic::Project::Data data;
};

// Reads and loads `path`; false with the reason (the reader's message for a broken project).
bool loadProjectFile(const QString &path, ProjectFile *project, QString *error);
// Loads bare tagged bytes; false with the reader's message.
bool loadBare(const QByteArray &bare, Vrel::Glent::Logic::Project::Data *data, QString *error);

} // namespace GlentProjectTool
