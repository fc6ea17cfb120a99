/*
 * Builds an engine project from loaded project records and measures its views for the benchmarks.
 * build prepares model geometries, creates each location with its arrangements and models, and
 * only after all locations exist links models to their transition targets. viewTriangles counts,
 * and optionally flattens, the filled construction triangles of an arrangement; heaviestView and
 * showHeaviestView use it to pick the busiest view.
 */
#include "BenchScene.h"

#include "Engine/Geometry/GeometryPreparation.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <QFile>
#include <exception>
#include <memory>
#include <utility>

namespace BenchScene {

namespace Project = Vrel::Glent::Logic::Project;
using namespace Vrel::Glent::Engine;

QSharedPointer<VrelProject> build(const Project::Data &data)
{
    auto project = QSharedPointer<VrelProject>::create();
    // geometries[i] is taken to belong to data.models[i]; null entries add nothing.
    const auto geometries = prepareModelGeometries(data.models);
    for (size_t i = 0; i < geometries.size(); ++i)
        if (geometries[i])
            project->addGeometry(data.models[i]->id, geometries[i]);
    // Models and their records are kept so navigation surfaces are added once every location
    // exists; a transition to a location added later would not be found yet.
    std::vector<std::pair<QSharedPointer<IModel>, std::shared_ptr<Project::Location::Model>>> links;
    for (const auto &l : data.locations) {
        auto loc = QSharedPointer<ILocation>::create(l->name, l->id);
        for (const auto &a : l->arrangements)
            if (a)
                loc->addArrangement(Arrangement::fromRecord(*a));
        for (const auto &lm : l->models) {
            auto im = QSharedPointer<IModel>::create(lm->modelId, project->geometry(lm->modelId));
            loc->addModel(lm->modelId, im);
            links.emplace_back(im, lm);
        }
        project->addLocation(loc);
    }
    for (auto &[im, lm] : links)
        for (const auto &t : lm->transitions)
            if (QSharedPointer<ILocation> target = project->get(t->target))
                im->AddNavigationSurface(target, t->lateral);
    project->setRootId(data.rootLocationId);
    return project;
}

bool loadDemo(int n, Project::Data *data)
{
    QFile f(QStringLiteral("://Embedded/Project%1").arg(n));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const Project::ProjectArchive::Result r = Project::ProjectArchive::extract(f.readAll());
    if (r.status != Project::ProjectArchive::Status::Extracted)
        return false;
    try {
        Project::Loader loader(r.bytes);
        data->load(loader);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

long viewTriangles(const VrelProject &p, const Arrangement &a, std::vector<Vertex> *out)
{
    long n = 0;
    for (auto it = a.models.cbegin(); it != a.models.cend(); ++it) {
        // Hidden models (alpha 0 or below) and models without geometry add nothing.
        if (it->alpha <= 0)
            continue;
        const QSharedPointer<ModelGeometry> g = p.geometry(it.key());
        if (!g)
            continue;
        for (const Surface &s : g->constructions) {
            if (!s.fillColor.isValid() || s.fillColor.alpha() == 0)
                continue;
            // Three indices per triangle: 300 indices give 100 triangles.
            n += long(s.count / 3);
            if (!out)
                continue;
            for (int i = 0; i < int(s.count); ++i) {
                // Indices are expanded into a flat list and the model's position in the
                // arrangement is added, so the vertices need no index buffer.
                Vertex x = s.vertices.at(int(s.indices.at(i)));
                x.x += it->x;
                x.y += it->y;
                x.z += it->z;
                out->push_back(x);
            }
        }
    }
    return n;
}

Heaviest heaviestView(const VrelProject &p)
{
    Heaviest best;
    for (const auto &loc : p.locations()) {
        const QVector<Arrangement> &arrs = loc->arrangements();
        for (int i = 0; i < arrs.size(); ++i) {
            const long t = viewTriangles(p, arrs[i]);
            // Strictly greater keeps the first view on ties; if no view has triangles, location
            // stays -1.
            if (t > best.triangles)
                best = Heaviest{loc->GetId(), i, arrs[i], t};
        }
    }
    return best;
}

long showHeaviestView(VrelProject &p)
{
    const Heaviest h = heaviestView(p);
    // No view with triangles: nothing is made current.
    if (h.location < 0)
        return 0;
    p.setCurrent(h.location);
    p.setCurrentArrangement(h.arrangement);
    return h.triangles;
}

QMatrix4x4 viewMatrix(const Aspect &a)
{
    QMatrix4x4 m;
    m.lookAt(a.eye, a.center, QVector3D(0, 0, 1));
    return m;
}

QMatrix4x4 projMatrix(int width, int height)
{
    QMatrix4x4 m;
    // The aspect ratio divides by height, so height must be above zero.
    m.perspective(45.0f, float(width) / float(height), 10.0f, 90000.0f);
    return m;
}

} // namespace BenchScene
