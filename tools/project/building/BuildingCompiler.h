#pragma once

// Compiles a building description (JSON, see resources/Embedded-src/README.md) into a project: the
// geometry of the site, the storeys and the roof, the equipment with its control surfaces, the
// locations with their views and transitions, the groups, scenarios, panels and widgets.

#include "DescriptionError.h"
#include "Output.h"

#include <QJsonObject>
#include <QString>

namespace Vrel::Glent::Tools::Building {

class BuildingCompiler
{
public:
    // Throws DescriptionError with a message naming the faulty place.
    static OutProject compile(const QJsonObject &description);
    // Reads and compiles a description file.
    static OutProject compileFile(const QString &path);
};

} // namespace Vrel::Glent::Tools::Building
