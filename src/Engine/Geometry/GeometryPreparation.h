#pragma once

#include "Engine/Geometry/ModelGeometry.h"

#include <QSharedPointer>

#include <memory>
#include <vector>

namespace Vrel::Glent::Logic::Project {
class Data;
class Loader;
class Model;
} // namespace Vrel::Glent::Logic::Project

namespace Vrel::Glent::Engine {

// Builds the geometry of every model record, spread over `threads` workers (0: one per core).
// Each model is prepared on its own, so the results are the same whatever the number of workers:
// entry i is the geometry of models[i] (null for a null record). When records do not fit their
// mesh, the error of the first such record in list order is thrown, as a one-by-one preparation
// would throw it, and nothing is returned.
std::vector<QSharedPointer<ModelGeometry>>
prepareModelGeometries(const std::vector<std::shared_ptr<Logic::Project::Model>> &models, int threads = 0);

// Reads a project into `data` and prepares the geometry of its models while the rest is still being
// read: each model record goes to helper threads (one per further core) as soon as it is read, and
// the reading thread joins them at the end. The result is that of prepareModelGeometries(data.models)
// after reading, errors included; a reading error is thrown as it is, and nothing is returned.
std::vector<QSharedPointer<ModelGeometry>> loadWithGeometry(Logic::Project::Loader &loader,
                                                           Logic::Project::Data &data, int helpers = -1);

} // namespace Vrel::Glent::Engine
