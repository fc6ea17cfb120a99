/*
 * Builds the lit storey as in-memory project records and serializes them with ProjectWriter. Small
 * helpers fill a light, a dynamic scene, a quad of floor geometry and a touchable surface.
 * records() ties the same light ids together across the engineries, the lighting groups, the
 * model's surfaces and the location's controls. centre() returns the middle of each surface that
 * records() places, so a test can aim at a light.
 */
#pragma once

// A small lit building for the lighting tests: one storey (location 1, model 10) seen from
// (0, -2000, 1500), a floor 2400 x 1200 and, 1 unit above it, the lights:
//   11 switching light "Hall"       surface S  x -900..-700, y -100..100
//   12 dimming light "Lounge", 5 positions  S  x -500..-300
//   13 RGB light "Strip"            disc R x -100..100, ring S x -100..100, y 200..400
//   14 dynamic light "Bar"          S  x 300..500; scenes id 0 "Off" (value 0), 2 "Party" (40,
//      red), 3 "Calm" (30, blue); no scene with id 1
// Lighting groups: 100 the room (11, 12) and 101 the storey (11, 12, 13, 14), both in location 1.

#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/SwitchingLight.h"

#include <QVector3D>

namespace LightingProject {

namespace P = Vrel::Glent::Logic::Project;

constexpr qint32 ProjectId = 7301;
constexpr qint32 Switching = 11, Dimming = 12, Rgb = 13, Dynamic = 14, Room = 100, Storey = 101;
constexpr qint32 ModelId = 10;

// Fills the fields every light shares; the designation is the id as text, so light 12 gets
// designation "12".
template <class R> std::shared_ptr<R> light(qint32 id, const char *type, const char *name)
{
    auto r = std::make_shared<R>();
    r->id = id;
    r->type = QString::fromLatin1(type);
    r->designation = QString::number(id);
    r->name = QString::fromLatin1(name);
    return r;
}

inline std::shared_ptr<P::DynamicLight::Scene> scene(qint32 id, qint32 value, const char *name,
                                                     std::vector<qint32> color)
{
    auto s = std::make_shared<P::DynamicLight::Scene>();
    s->sceneId = id;
    s->value = value;
    s->name = QString::fromLatin1(name);
    s->color = std::move(color);
    return s;
}

// Appends four corners with normal +z and two triangles (0,1,2 and 0,2,3). Each index is offset by
// the vertex count before the call, so quads stack: a second quad starts at base 4 and adds
// indices 4,5,6,4,6,7.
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

// Takes the six indices quad() has just appended, so start is the index count minus 6. The first
// surface after the floor has start 12 - 6 = 6. The surface sits at z 1, above the floor at z 0.
inline void surface(P::Model &m, qint32 id, const char *role, float x0, float y0, float x1, float y1)
{
    quad(m, x0, y0, x1, y1, 1);
    auto s = std::make_shared<P::Model::Surface>();
    s->start = qint32(m.indices.size()) - 6;
    s->count = 6;
    s->controlId = id;
    s->role = QString::fromLatin1(role);
    m.surfaces.push_back(s);
}

// The middle of a light's surface, in model coordinates.
inline QVector3D centre(qint32 id, const char *role = "S")
{
    const QByteArray r(role);
    // Each value is the midpoint of the rectangle records() gives that light; for Switching, x
    // -900..-700 gives -800. The role matters only for Rgb. Any id other than 11, 12 or 13 falls
    // to the default, which is Dynamic's centre.
    switch (id) {
    case Switching:
        return {-800, 0, 1};
    case Dimming:
        return {-400, 0, 1};
    case Rgb:
        return r == "R" ? QVector3D(0, 0, 1) : QVector3D(0, 300, 1);
    default:
        return {400, 0, 1};
    }
}

inline P::Data records()
{
    P::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = ProjectId;
    p.title = QStringLiteral("Lit storey");
    p.rootLocationId = 1;

    auto dimmer = light<P::DimmingLight>(Dimming, "DimmingLight", "Lounge");
    dimmer->positionCount = 5;
    auto dynamic = light<P::DynamicLight>(Dynamic, "DynamicLight", "Bar");
    dynamic->scenes = {scene(0, 0, "Off", {0, 0, 0, 255}), scene(2, 40, "Party", {255, 0, 0, 255}),
                       scene(3, 30, "Calm", {0, 0, 255, 255})};
    // The RGB light has no record type of its own here, so it uses the base EngineryData with type
    // "RgbLight".
    p.engineries = {light<P::SwitchingLight>(Switching, "SwitchingLight", "Hall"), dimmer,
                    light<P::EngineryData>(Rgb, "RgbLight", "Strip"), dynamic};

    auto room = std::make_shared<P::EngineryGroup>();
    room->id = Room;
    room->kind = QStringLiteral("Lighting");
    room->locationId = 1;
    room->members = {Switching, Dimming};
    auto storey = std::make_shared<P::EngineryGroup>();
    storey->id = Storey;
    storey->kind = QStringLiteral("Lighting");
    storey->locationId = 1;
    storey->members = {Switching, Dimming, Rgb, Dynamic};
    p.groups = {room, storey};

    auto model = std::make_shared<P::Model>();
    model->id = ModelId;
    // The floor goes in first so its indices are 0..5, which the floor construction's start 0 and
    // count 6 rely on. The surfaces must be added after it.
    quad(*model, -1200, -600, 1200, 600, 0);
    auto floor = std::make_shared<P::Model::Construction>();
    floor->start = 0;
    floor->count = 6;
    floor->red = floor->green = floor->blue = 0.35;
    floor->alpha = 1.0;
    model->constructions.push_back(floor);
    surface(*model, Switching, "S", -900, -100, -700, 100);
    surface(*model, Dimming, "S", -500, -100, -300, 100);
    surface(*model, Rgb, "R", -100, -100, 100, 100);
    surface(*model, Rgb, "S", -100, 200, 100, 400);
    surface(*model, Dynamic, "S", 300, -100, 500, 100);
    p.models = {model};

    auto storeyLocation = std::make_shared<P::Location>();
    storeyLocation->id = 1;
    storeyLocation->name = QStringLiteral("Storey");
    storeyLocation->path = {1};
    auto view = std::make_shared<P::Location::Arrangement>();
    view->eye = {0, -2000, 1500};
    view->target = {0, 0, 0};
    auto placed = std::make_shared<P::Location::Arrangement::Model>();
    placed->modelId = ModelId;
    placed->visible = true;
    view->models.push_back(placed);
    storeyLocation->arrangements.push_back(view);
    auto model10 = std::make_shared<P::Location::Model>();
    model10->modelId = ModelId;
    // Each of the four lights gets a control on model 10 with flag true, so every light surface
    // can be touched in the scene.
    for (qint32 id : {Switching, Dimming, Rgb, Dynamic}) {
        auto c = std::make_shared<P::Location::Model::Contol>();
        c->objectId = id;
        c->flag = true; // touchable
        model10->controls.push_back(c);
    }
    storeyLocation->models.push_back(model10);
    p.locations = {storeyLocation};
    return p;
}

inline QByteArray bytes()
{
    // Serializes the same records each call, with 7 as the writer's argument and 7 as the records'
    // format number.
    return P::ProjectWriter::write(records(), 7);
}

} // namespace LightingProject
