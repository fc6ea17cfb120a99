#pragma once

#include "Logic/Project/Records/Data.h"

#include <string>

namespace Vrel::Glent::Logic::Project {

// The whole record tree of a project as JSON, one member per line, for reading and diffing.
// Secrets (the access PIN, intercom passwords) are written as "***" unless showSecrets is set.
// Without geometry, a model's "vertices" and "indices" are their counts instead of their lists.
class ProjectJson
{
public:
    struct Options
    {
        bool showSecrets = false;
        bool compact = false; // no whitespace (for machines), instead of one member per line
        bool geometry = true; // false: vertex and index lists are replaced by their counts
    };

    static std::string write(const Data &project, const Options &options);
    static std::string write(const Data &project) { return write(project, Options()); }
};

} // namespace Vrel::Glent::Logic::Project
