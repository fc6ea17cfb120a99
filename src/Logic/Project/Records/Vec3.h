#pragma once

namespace Vrel::Glent::Logic::Project {

// A point or direction of a project record, kept at the file's precision.
struct Vec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline bool operator==(const Vec3 &a, const Vec3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace Vrel::Glent::Logic::Project
