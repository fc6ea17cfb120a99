#pragma once

#include "Logic/Project/Records/Vec3.h"

#include <QString>

#include <memory>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// A record of the "Models" section: one triangle mesh and the pieces (index ranges) that colour it,
// belong to controls or lead to other locations.
class Model
{
public:
    // Position and normal, as 32-bit floats. Vertices are held by value, packed, ready for a vertex
    // buffer: a project carries millions of them.
    struct Vertex
    {
        float x = 0.f, y = 0.f, z = 0.f;
        float nx = 0.f, ny = 0.f, nz = 0.f;
    };

    struct Label
    {
        Label() = default;
        template <class Node> explicit Label(const Node &node);

        qint32 controlId = 0;
        qint32 labelKind = 0;
        Vec3 position;
    };

    struct Construction
    {
        Construction() = default;
        template <class Node> explicit Construction(const Node &node);

        qint32 start = 0;
        qint32 count = 0;
        double red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0;
    };

    struct Surface
    {
        Surface() = default;
        template <class Node> explicit Surface(const Node &node);

        qint32 start = 0;
        qint32 count = 0;
        qint32 controlId = 0; // carried as a real in the file
        QString role;         // "S", "Z", "F", "R", "C", ...
    };

    struct NavSurface
    {
        NavSurface() = default;
        template <class Node> explicit NavSurface(const Node &node);

        qint32 start = 0;
        qint32 count = 0;
        qint32 target = 0; // location identifier, carried as a real in the file
    };

    struct SharedSurface
    {
        SharedSurface() = default;
        template <class Node> explicit SharedSurface(const Node &node);

        qint32 start = 0;
        qint32 count = 0;
        qint32 ownerId = 0;
    };

    Model() = default;
    template <class Node> explicit Model(const Node &node);

    // Reads one vertex record (six reals).
    template <class Node> static Vertex readVertex(const Node &node);

    qint32 id = 0;
    std::vector<std::shared_ptr<Label>> labels;
    std::vector<std::shared_ptr<Construction>> constructions;
    std::vector<std::shared_ptr<Surface>> surfaces;
    std::vector<std::shared_ptr<NavSurface>> navSurfaces;
    std::vector<std::shared_ptr<SharedSurface>> sharedSurfaces;
    std::vector<Vertex> vertices;
    std::vector<quint32> indices; // three per triangle
};

} // namespace Vrel::Glent::Logic::Project
