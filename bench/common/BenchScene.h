#pragma once

// Shared by the benchmarks that draw a building: the scene of a project's records built the way the
// runtime builds it, the construction triangles of a view (optionally flattened into one vertex list
// for a static-buffer reference), the heaviest view, and the camera the scene item uses.
#include "Engine/Geometry/Vertex.h"
#include "Engine/Scene/Arrangement.h"
#include "Engine/Scene/Aspect.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Project/Records/Data.h"

#include <QMatrix4x4>
#include <QSharedPointer>
#include <vector>

namespace BenchScene {

namespace E = Vrel::Glent::Engine;

// Models prepared on every core, locations, arrangements and navigation surfaces.
QSharedPointer<E::VrelProject> build(const Vrel::Glent::Logic::Project::Data &data);

// One of the built-in demo buildings (1 … 5) read from the resources; false when it cannot be read.
bool loadDemo(int n, Vrel::Glent::Logic::Project::Data *data);

// Visible, filled construction triangles of a view; with `out`, their vertices placed as in the view.
long viewTriangles(const E::VrelProject &p, const E::Arrangement &a, std::vector<E::Vertex> *out = nullptr);

struct Heaviest
{
    int location = -1;
    int index = -1; // the arrangement's index in its location
    E::Arrangement arrangement;
    long triangles = 0;
};
// The (location, arrangement) with the most construction triangles.
Heaviest heaviestView(const E::VrelProject &p);
// Makes it current; returns its triangles (0 when the project has no view).
long showHeaviestView(E::VrelProject &p);

QMatrix4x4 viewMatrix(const E::Aspect &a);
// The scene item's projection: 45 degrees, near 10, far 90000.
QMatrix4x4 projMatrix(int width, int height);

} // namespace BenchScene
