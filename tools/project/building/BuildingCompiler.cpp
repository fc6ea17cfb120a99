/*
 * Entry point of building compilation. compileFile reads and parses a JSON file and hands its
 * top-level object to compile, which runs a new Compiler over it. Every read or parse fault
 * becomes a DescriptionError whose text starts with the path.
 */
#include "BuildingCompiler.h"

#include "Compiler.h"

#include <QFile>
#include <QJsonDocument>

namespace Vrel::Glent::Tools::Building {

OutProject BuildingCompiler::compile(const QJsonObject &description)
{
    // A new Compiler is created for each call, so no state carries over from one compilation to
    // the next.
    return Compiler(description).run();
}

OutProject BuildingCompiler::compileFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DescriptionError(path + QStringLiteral(": ") + file.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    // err.offset is the byte position in the file where the parser stopped.
    if (err.error != QJsonParseError::NoError)
        throw DescriptionError(
            path + QStringLiteral(": JSON error at byte %1: %2").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject())
        throw DescriptionError(path + QStringLiteral(": the description must be a JSON object"));
    return compile(doc.object());
}

} // namespace Vrel::Glent::Tools::Building
