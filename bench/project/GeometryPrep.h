#pragma once

#include "Logic/Project/Records/Model.h"

#include <cstddef>
#include <memory>
#include <vector>

// Geometry preparation of a loaded project, measured for the project-load benchmark: the loader
// thread's work (cut-out, flatness, bounding boxes, construction batches and creases, control
// contours) and the render thread's CPU work before upload (batches of the other pieces), side by
// side with a reference that follows the same rules with ordered maps throughout.
struct GeometryPrepFigures
{
    double prepS = 0;      // loader part (with construction batches and creases), best run
    double batchS = 0;     // render-thread CPU part before upload, best run
    double referenceS = 0; // the reference doing both parts, best run
    double ratio = 0;      // (prep + batch) / reference
    double heldMb = 0;     // bytes the prepared geometries hold (meshes and batches)
    double rssMb = 0;      // resident growth while all prepared geometries are held
    double peakRssMb = 0;  // process peak during the preparation runs
    size_t pieces = 0;
    size_t lines = 0;
    bool matches = false; // ours and the reference agree on vertices and lines of every piece
};

GeometryPrepFigures
measureGeometryPrep(const std::vector<std::shared_ptr<Vrel::Glent::Logic::Project::Model>> &models, int runs);
