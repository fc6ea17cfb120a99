#pragma once

// Shared by the touch tests: a small building written with the project writer and read back,
// turned into a scene the way the runtime registry does it (locations, models, transitions,
// arrangements), with controls that record the gestures they receive; and a host that stands
// where the scene item and the root view stand for the gesture logic.
//
// Location 1 (root) shows model 10 from (0, -2000, 1500) looking at the origin; model 10 is
// placed 10 units up. Its floor has two lateral navigation areas, A (x -1000..-200) to location 2
// and B (x 200..1000) to location 3, both y -500..500 at z 0, and a plain one, C (x -300..300,
// y 600..900), to location 4. Control 100 floats 100 above A, control 101 lies on B (same depth
// as the floor), control 102 lies 50 below B, control 103 sits at z 0 beside C and has its label
// behind a wall (x -200..200 at y 400, 400 high). Model 11 is placed hidden in location 1; its
// control 110 floats over control 100 and most of area A. Locations 2, 3 and 4 show model 20, a plain room.

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Input/ITouchView.h"
#include "Engine/Input/TouchNavigator.h"
#include "Engine/Scene/Arrangement.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"

#include <QPointF>
#include <QStringList>
#include <QVector4D>

namespace TouchScene {

namespace P = Vrel::Glent::Logic::Project;
namespace E = Vrel::Glent::Engine;

// A control that enables its surfaces with command id * 10 + 1 when it wakes up and logs gestures.
class TouchControl : public E::ISceneControl
{
public:
    TouchControl(int id, QStringList *log, bool pickable = true) : m_id(id), m_log(log), m_pickable(pickable)
    {
    }
    int GetID() const override { return m_id; }
    int group() const override { return 4; }
    void Awake() override
    {
        ISceneControl::Awake();
        if (m_control && m_pickable) {
            for (E::Surface &s : m_control->surfaces)
                s.enable(true, m_id * 10 + 1);
        }
    }
    void OnClick(int cmd) override { *m_log << QStringLiteral("click %1 %2").arg(m_id).arg(cmd); }
    void OnLongClick(int cmd, const QPoint &p) override
    {
        *m_log << QStringLiteral("long %1 %2 %3,%4").arg(m_id).arg(cmd).arg(p.x()).arg(p.y());
    }
    void OnMoved(const QPoint &p) override
    {
        *m_log << QStringLiteral("moved %1 %2,%3").arg(m_id).arg(p.x()).arg(p.y());
    }
    void OnReleased() override { *m_log << QStringLiteral("released %1").arg(m_id); }

private:
    int m_id;
    QStringList *m_log;
    bool m_pickable;
};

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

// An upright quad in the plane y = y0.
inline void wall(P::Model &m, float x0, float x1, float y0, float z0, float z1)
{
    const quint32 base = quint32(m.vertices.size());
    m.vertices.push_back(P::Model::Vertex{x0, y0, z0, 0, -1, 0});
    m.vertices.push_back(P::Model::Vertex{x1, y0, z0, 0, -1, 0});
    m.vertices.push_back(P::Model::Vertex{x1, y0, z1, 0, -1, 0});
    m.vertices.push_back(P::Model::Vertex{x0, y0, z1, 0, -1, 0});
    for (quint32 i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

inline qint32 lastStart(const P::Model &m)
{
    return qint32(m.indices.size()) - 6;
}

inline void addNav(P::Model &m, float x0, float y0, float x1, float y1, qint32 target)
{
    quad(m, x0, y0, x1, y1, 0);
    auto n = std::make_shared<P::Model::NavSurface>();
    n->start = lastStart(m);
    n->count = 6;
    n->target = target;
    m.navSurfaces.push_back(n);
}

inline void addControl(P::Model &m, float x0, float y0, float x1, float y1, float z, qint32 id)
{
    quad(m, x0, y0, x1, y1, z);
    auto s = std::make_shared<P::Model::Surface>();
    s->start = lastStart(m);
    s->count = 6;
    s->controlId = id;
    s->role = QStringLiteral("S");
    m.surfaces.push_back(s);
}

inline void addLabel(P::Model &m, qint32 id, double x, double y, double z)
{
    auto l = std::make_shared<P::Model::Label>();
    l->controlId = id;
    l->position = P::Vec3{x, y, z};
    m.labels.push_back(l);
}

inline void addConstruction(P::Model &m)
{
    auto c = std::make_shared<P::Model::Construction>();
    c->start = lastStart(m);
    c->count = 6;
    c->red = c->green = c->blue = 0.7;
    m.constructions.push_back(c);
}

inline std::shared_ptr<P::Location> location(qint32 id, std::vector<qint32> path, P::Vec3 eye, P::Vec3 target,
                                             std::vector<std::tuple<qint32, bool, P::Vec3>> placed)
{
    auto l = std::make_shared<P::Location>();
    l->id = id;
    l->name = QStringLiteral("Location %1").arg(id);
    l->path = std::move(path);
    auto a = std::make_shared<P::Location::Arrangement>();
    a->eye = eye;
    a->target = target;
    for (const auto &p : placed) {
        auto m = std::make_shared<P::Location::Arrangement::Model>();
        m->modelId = std::get<0>(p);
        m->visible = std::get<1>(p);
        m->offset = std::get<2>(p);
        a->models.push_back(m);
    }
    l->arrangements.push_back(a);
    return l;
}

inline void placeModel(P::Location &l, qint32 modelId, std::vector<std::pair<qint32, bool>> transitions,
                       std::vector<qint32> controls)
{
    auto m = std::make_shared<P::Location::Model>();
    m->modelId = modelId;
    for (const auto &t : transitions) {
        auto tr = std::make_shared<P::Location::Model::Transition>();
        tr->target = t.first;
        tr->lateral = t.second;
        m->transitions.push_back(tr);
    }
    for (qint32 c : controls) {
        auto cr = std::make_shared<P::Location::Model::Contol>();
        cr->objectId = c;
        m->controls.push_back(cr);
    }
    l.models.push_back(m);
}

inline P::Data records()
{
    P::Data data;
    data.rootLocationId = 1;

    auto floor = std::make_shared<P::Model>();
    floor->id = 10;
    addNav(*floor, -1000, -500, -200, 500, 2);
    // Area B is five quads; the one at x 400..600, y -100..100 has exactly the corners and
    // triangles of control 101, so that a tap there is an exact tie.
    {
        const qint32 start = qint32(floor->indices.size());
        quad(*floor, 200, -500, 400, 500, 0);
        quad(*floor, 400, -100, 600, 100, 0);
        quad(*floor, 400, 100, 600, 500, 0);
        quad(*floor, 400, -500, 600, -100, 0);
        quad(*floor, 600, -500, 1000, 500, 0);
        auto n = std::make_shared<P::Model::NavSurface>();
        n->start = start;
        n->count = 30;
        n->target = 3;
        floor->navSurfaces.push_back(n);
    }
    addNav(*floor, -300, 600, 300, 900, 4);
    addControl(*floor, -800, -100, -600, 100, 100, 100);
    addControl(*floor, 400, -100, 600, 100, 0, 101);
    addControl(*floor, 700, -100, 900, 100, -50, 102);
    addControl(*floor, 400, 600, 500, 700, 0, 103);
    wall(*floor, -200, 200, 400, 0, 400);
    addConstruction(*floor);
    addLabel(*floor, 100, -700, 0, 150);
    addLabel(*floor, 103, 0, 700, 50);
    data.models.push_back(floor);

    auto ghost = std::make_shared<P::Model>();
    ghost->id = 11;
    addControl(*ghost, -900, -500, -300, 200, 300, 110);
    addLabel(*ghost, 110, -700, 0, 350);
    data.models.push_back(ghost);

    auto room = std::make_shared<P::Model>();
    room->id = 20;
    quad(*room, -400, -400, 400, 400, 0);
    addConstruction(*room);
    data.models.push_back(room);

    auto root =
        location(1, {1}, {0, -2000, 1500}, {0, 0, 0}, {{10, true, {0, 0, 10}}, {11, false, {0, 0, 0}}});
    placeModel(*root, 10, {{2, true}, {3, true}, {4, false}}, {100, 101, 102, 103});
    placeModel(*root, 11, {}, {110});
    data.locations.push_back(root);
    for (qint32 id : {2, 3, 4}) {
        auto room =
            location(id, {1, id}, {0, -900, 900}, {0, 0, 0}, {{20, true, {0, 0, 0}}, {10, true, {0, 0, 0}}});
        placeModel(*room, 20, {}, {});
        data.locations.push_back(room);
    }
    return data;
}

// The records through the project file and back.
inline P::Data roundTrip(const P::Data &data)
{
    P::Loader loader(P::ProjectWriter::write(data, 7));
    P::Data back;
    back.load(loader);
    return back;
}

// The scene of a project's records, built the way the runtime registry builds it; the controls
// log into log, and enable their surfaces for picking when pickable.
inline QSharedPointer<E::VrelProject> build(const P::Data &data, QStringList *log, bool pickable = true)
{
    auto project = QSharedPointer<E::VrelProject>::create();
    project->setRootId(data.rootLocationId);
    for (const auto &m : data.models)
        project->addGeometry(m->id, QSharedPointer<E::ModelGeometry>::create(*m));
    for (const auto &l : data.locations) {
        auto loc = QSharedPointer<E::ILocation>::create(l->name, l->id);
        QVariantList path;
        for (qint32 id : l->path)
            path << id;
        loc->setSubLocations(path);
        project->addLocation(loc);
    }
    for (const auto &l : data.locations) {
        QSharedPointer<E::ILocation> loc = project->get(l->id);
        for (const auto &a : l->arrangements)
            loc->addArrangement(E::Arrangement::fromRecord(*a));
        for (const auto &m : l->models) {
            auto model = QSharedPointer<E::IModel>::create(m->modelId, project->geometry(m->modelId));
            loc->addModel(m->modelId, model);
            for (const auto &t : m->transitions) {
                model->AddNavigationSurface(project->get(t->target), t->lateral);
                loc->addNeighbour(t->target);
            }
            for (const auto &c : m->controls)
                model->addControl(QSharedPointer<TouchControl>::create(c->objectId, log, pickable), c->flag);
        }
    }
    return project;
}

// Stands where the scene item (camera, size, controls opacity, lines) and the root view (the
// project the animations change, the navigation surfaces of attached models) stand. The camera
// is the item's: 45 degrees, near 10, far 90000, Z up, looking along the current arrangement.
class Host : public E::ISceneHost, public E::ITouchView
{
public:
    Host(int w = 800, int h = 600) : width(w), height(h), nav(this) { set(this); }
    ~Host() override { set(nullptr); }

    int width, height;
    float ctrlsOpacity = 1.0f;
    QSharedPointer<E::VrelProject> m_project;
    E::TouchNavigator nav;
    QStringList calls;

    void setProject(QSharedPointer<E::VrelProject> p)
    {
        m_project = p;
        nav.watchProject(p);
    }

    QMatrix4x4 projection() const
    {
        QMatrix4x4 m;
        m.perspective(45.0f, float(width) / float(height), 10.0f, 90000.0f);
        return m;
    }
    QMatrix4x4 view() const
    {
        const E::Aspect a = m_project ? m_project->currentArrangement().aspect : E::Aspect();
        QMatrix4x4 m;
        m.lookAt(a.eye, a.center, QVector3D(0, 0, 1));
        return m;
    }
    // Item point (y down) of a point of a model as placed in the current arrangement.
    QPoint toScreen(int modelId, const QVector3D &p) const
    {
        const E::Arrangement arr = m_project->currentArrangement();
        const E::ModelInfo info = arr.models.value(modelId);
        const QVector3D w = p + QVector3D(info.x, info.y, info.z);
        const QVector3D n = (projection() * view() * QVector4D(w, 1.0f)).toVector3DAffine();
        return QPoint(qRound(width * (n.x() + 1) / 2), qRound(height - height * (n.y() + 1) / 2));
    }

    E::SceneCamera touchCamera() const override
    {
        E::SceneCamera c;
        c.project = m_project;
        c.projection = projection();
        c.view = view();
        c.width = float(width);
        c.height = float(height);
        c.viewPort = QRect(0, 0, width - 1, height - 1);
        c.ctrlsOpacity = ctrlsOpacity;
        return c;
    }
    void touchShowLines(bool show) override { calls << QStringLiteral("lines %1").arg(show); }
    void touchUpdateMatrix() override { calls << QStringLiteral("matrix"); }
    void touchUpdate() override {}
    void touchPlayTouch() override { calls << QStringLiteral("playTouch"); }

    QSharedPointer<E::VrelProject> project() const override { return m_project; }
    void hide(bool) override {}
    void collapse(float t) override
    {
        if (m_project)
            m_project->setNavOpacity(1.0f - t);
    }
    void clearGadjets() override {}
    void showWidgets(QVector<QSharedPointer<E::ISceneWidget>> &) override {}
    void clearLabels() override {}
    void setHasAspect(bool) override {}
    void setNavNodes(const QList<QVariant> &) override {}
    void setStatusButtons(const QList<QVariant> &) override {}
    void setSystemButtons(const QList<QVariant> &) override {}
    void showLines(bool show) override { touchShowLines(show); }
    void updateNavSurfaces(int modelId, const QVector<E::Transition> &t) override
    {
        nav.UpdateNavSurfaces(modelId, t);
    }
    void clearNavSurfaces() override { nav.clearNavSurfaces(); }
    void globalsBeginLocChange() override {}
    void logoBeginLocChange() override {}
};

} // namespace TouchScene
