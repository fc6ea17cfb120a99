#pragma once

#include "Logic/Project/Data.h"

#include <string>

namespace Vrel::Glent::Logic::Project {

// The whole record tree of a project as JSON, one member per line, for reading and diffing.
// Secrets (the access PIN, intercom passwords) are written as "***" unless showSecrets is set.
class ProjectJson
{
public:
    struct Options
    {
        bool showSecrets = false;
        bool compact = false; // no whitespace (for machines), instead of one member per line
    };

    static std::string write(const Data &project, const Options &options);
    static std::string write(const Data &project) { return write(project, Options()); }
};

} // namespace Vrel::Glent::Logic::Project
