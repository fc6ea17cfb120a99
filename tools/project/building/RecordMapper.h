#pragma once

// Turns a compiled building into the project records, ready for the project writer.

#include "Output.h"

#include "Logic/Project/Records/Data.h"

namespace Vrel::Glent::Tools::Building {

class RecordMapper
{
public:
    static Logic::Project::Data toData(const OutProject &project);
};

} // namespace Vrel::Glent::Tools::Building
