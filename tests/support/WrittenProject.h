#pragma once

// Building blocks of the small projects the tests write: flat quads and control surfaces of a model,
// a grey floor, and a room location that shows one model from one eye with its controls touchable.

#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <memory>
#include <vector>

namespace WrittenProject {

namespace P = Vrel::Glent::Logic::Project;

// A flat quad facing up at height z (two triangles).
inline void quad(P::Model &m, float x0, float y0, float x1, float y1, float z)
{
    const quint32 base = quint32(m.vertices.size());
    m.vertices.push_back(P::Model::Vertex{x0, y0, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x1, y0, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x1, y1, z, 0, 0, 1});
    m.vertices.push_back(P::Model::Vertex{x0, y1, z, 0, 0, 1});
    for (quint32 i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

// A quad that is the surface `role` of the control of device `id`.
inline void surface(P::Model &m, qint32 id, const char *role, float x0, float y0, float x1, float y1, float z)
{
    quad(m, x0, y0, x1, y1, z);
    auto s = std::make_shared<P::Model::Surface>();
    s->start = qint32(m.indices.size()) - 6;
    s->count = 6;
    s->controlId = id;
    s->role = QString::fromLatin1(role);
    m.surfaces.push_back(s);
}

// A model whose first construction is a grey floor from (x0, y0) to (x1, y1) at height 0.
inline std::shared_ptr<P::Model> floorModel(qint32 id, float x0, float y0, float x1, float y1, double grey)
{
    auto model = std::make_shared<P::Model>();
    model->id = id;
    quad(*model, x0, y0, x1, y1, 0);
    auto floor = std::make_shared<P::Model::Construction>();
    floor->start = 0;
    floor->count = 6;
    floor->red = floor->green = floor->blue = grey;
    floor->alpha = 1.0;
    model->constructions.push_back(floor);
    return model;
}

// A location that shows model `modelId` from `eye` towards `target`, with the controls of `devices`
// placed in it and touchable.
inline std::shared_ptr<P::Location> room(qint32 id, const char *name, qint32 modelId, P::Vec3 eye, P::Vec3 target,
                                         const std::vector<qint32> &devices)
{
    auto location = std::make_shared<P::Location>();
    location->id = id;
    location->name = QString::fromLatin1(name);
    location->path = {id};
    auto view = std::make_shared<P::Location::Arrangement>();
    view->eye = eye;
    view->target = target;
    auto placed = std::make_shared<P::Location::Arrangement::Model>();
    placed->modelId = modelId;
    placed->visible = true;
    view->models.push_back(placed);
    location->arrangements.push_back(view);
    auto shown = std::make_shared<P::Location::Model>();
    shown->modelId = modelId;
    for (qint32 device : devices) {
        auto c = std::make_shared<P::Location::Model::Contol>();
        c->objectId = device;
        c->flag = true; // touchable
        shown->controls.push_back(c);
    }
    location->models.push_back(shown);
    return location;
}

} // namespace WrittenProject
