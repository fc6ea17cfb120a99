#pragma once

#include "Logic/Project/Records/Data.h"

#include <QStringList>

namespace Vrel::Glent::Logic::Project {

// Finds what a loaded project refers to but does not hold: identifiers of equipment, locations and
// models that exist nowhere, duplicated identifiers, triangle indices and index ranges outside the
// geometry. Each problem is one readable line; none means the project hangs together.
class ProjectCheck
{
public:
    static QStringList problems(const Data &project);
};

} // namespace Vrel::Glent::Logic::Project
