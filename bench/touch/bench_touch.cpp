// Pick cost per tap on the heaviest view of the demo buildings.
//
// Every demo building is read from its compiled-in archive and turned into a scene; every view
// (arrangement) of every location is put on screen with all its control surfaces awake. The view
// with the most pickable triangles (control and navigation surfaces of the models shown) is the
// heaviest. There, taps on a grid over a 1920 x 1080 item are picked with ScenePicker::FindSelected
// and, as the reference, with a plain ray cast against every triangle of every model shown. The
// last line is one JSON object with the figures and their ratios (to the reference and to one
// frame at 60 Hz).

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Input/ScenePicker.h"
#include "Engine/Input/Utilities.h"
#include "Engine/Scene/Arrangement.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <limits>

using namespace Vrel::Glent::Engine;
namespace P = Vrel::Glent::Logic::Project;

namespace {

// The size of the item the taps fall on; the tap grid in microsPerTap, 48 columns by 27 rows of 40
// px cells, covers exactly 1920 x 1080.
constexpr int Width = 1920;
constexpr int Height = 1080;

// A control with every surface pickable once awake: the most a pick has to look at.
class AwakeControl : public Vrel::Glent::Logic::Controls::IEngineeringControl3D
{
public:
    explicit AwakeControl(int id) : m_id(id) {}
    int GetID() const override { return m_id; }
    int group() const override { return 4; }
    // After the base class's own wake-up, turns on every surface of m_control with enable(true,
    // 0), so pickTriangles and FindSelected both count all of them; with no control nothing
    // changes.
    void Awake() override
    {
        IEngineeringControl3D::Awake();
        if (m_control) {
            for (Surface &s : m_control->surfaces)
                s.enable(true, 0);
        }
    }

private:
    int m_id;
};

// Registers every geometry and every location first, and only then fills the locations, so a
// transition can find its target with project->get even when that location is listed later. Each
// placed model gets one AwakeControl per control record.
QSharedPointer<VrelProject> buildScene(const P::Data &data)
{
    auto project = QSharedPointer<VrelProject>::create();
    project->setRootId(data.rootLocationId);
    for (const auto &m : data.models)
        project->addGeometry(m->id, QSharedPointer<ModelGeometry>::create(*m));
    for (const auto &l : data.locations)
        project->addLocation(QSharedPointer<ILocation>::create(l->name, l->id));
    for (const auto &l : data.locations) {
        QSharedPointer<ILocation> loc = project->get(l->id);
        for (const auto &a : l->arrangements)
            loc->addArrangement(Arrangement::fromRecord(*a));
        for (const auto &m : l->models) {
            auto model = QSharedPointer<IModel>::create(m->modelId, project->geometry(m->modelId));
            loc->addModel(m->modelId, model);
            for (const auto &t : m->transitions)
                model->AddNavigationSurface(project->get(t->target), t->lateral);
            for (const auto &c : m->controls)
                model->addControl(QSharedPointer<AwakeControl>::create(c->objectId), c->flag);
        }
    }
    return project;
}

// Perspective of 45 degrees at the 1920/1080 aspect (about 1.78), near plane 10 and far plane
// 90000, looking from the current arrangement's eye to its centre with z up.
SceneCamera cameraFor(const QSharedPointer<VrelProject> &project)
{
    SceneCamera cam;
    cam.project = project;
    cam.projection.perspective(45.0f, float(Width) / float(Height), 10.0f, 90000.0f);
    const Aspect a = project->currentArrangement().aspect;
    cam.view.lookAt(a.eye, a.center, QVector3D(0, 0, 1));
    cam.width = Width;
    cam.height = Height;
    cam.viewPort = QRect(0, 0, Width - 1, Height - 1);
    cam.ctrlsOpacity = 1.0f;
    return cam;
}

// Counts what a tap can hit in the current view. A model counts only if it is in the arrangement
// with alpha above zero and has geometry. It adds the enabled surfaces of its visible controls and
// its enabled navigation surfaces, each as count / 3, so a surface of 36 indices adds 12
// triangles.
qint64 pickTriangles(const QSharedPointer<VrelProject> &project)
{
    qint64 n = 0;
    const Arrangement arr = project->currentArrangement();
    for (const QSharedPointer<IModel> &m : project->currentLocation()->models()) {
        if (!(arr.models.value(m->id()).alpha > 0.0f) || !arr.models.contains(m->id()) || !m->geometry())
            continue;
        for (const Control &c : m->geometry()->controls) {
            for (const Surface &s : c.surfaces)
                n += s.enabled && c.isVisible() ? s.count / 3 : 0;
        }
        for (const Surface &s : m->geometry()->navSurfaces)
            n += s.enabled ? s.count / 3 : 0;
    }
    return n;
}

// The reference: the nearest crossing of the pick ray with any triangle of any model shown.
float referencePick(const SceneCamera &cam, float x, float y)
{
    // Starts at the largest float, so a tap that crosses nothing returns that value rather than a
    // distance.
    float best = std::numeric_limits<float>::max();
    const Arrangement arr = cam.project->currentArrangement();
    const QMatrix4x4 pv = cam.projection * cam.view;
    for (const QSharedPointer<IModel> &m : cam.project->currentLocation()->models()) {
        auto info = arr.models.constFind(m->id());
        if (info == arr.models.constEnd() || !(info->alpha > 0.0f) || !m->geometry())
            continue;
        QVector3D p0, p1;
        // The ray segment p0 to p1 is rebuilt per model, with that model's offset folded into the
        // matrix, so it can be tested against the raw vertices below.
        ScenePicker::UpdateSelectionPiece(cam, x, y, pv * ScenePicker::modelOffset(arr, m->id()), p0, p1);
        const ModelGeometry &g = *m->geometry();
        // Tests every triangle of the model, pickable or not. The i + 2 bound drops a trailing
        // incomplete triple of indices.
        for (int i = 0; i + 2 < g.indices.size(); i += 3) {
            const Vertex &a = g.vertices[int(g.indices[i])];
            const Vertex &b = g.vertices[int(g.indices[i + 1])];
            const Vertex &c = g.vertices[int(g.indices[i + 2])];
            float t = 0.0f;
            if (Vrel::Core::Utilities::LineCrossPlane(p0, p1, QVector3D(a.x, a.y, a.z),
                                                      QVector3D(b.x, b.y, b.z), QVector3D(c.x, c.y, c.z),
                                                      t) &&
                t < best)
                best = t;
        }
    }
    return best;
}

// Runs the whole grid of 1296 taps at the cell centres (x 20, 60 ... 1900; y 20, 60 ... 1060) and
// repeats it until at least 400 ms have passed. The clock is read only between whole grids, so
// taps is always a multiple of 1296. For example, 450 ms over 2592 taps gives 450000 / 2592, about
// 173.6 us per tap.
template <class F> double microsPerTap(F pick, int &taps)
{
    QElapsedTimer clock;
    clock.start();
    taps = 0;
    do {
        for (int gy = 0; gy < 27; ++gy) {
            for (int gx = 0; gx < 48; ++gx) {
                pick(float(gx * 40 + 20), float(gy * 40 + 20));
                ++taps;
            }
        }
    } while (clock.elapsed() < 400);
    return double(clock.nsecsElapsed()) / 1000.0 / taps;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // triangles starts at -1, so the first view read wins even with no pickable triangles. A null
    // project afterwards means no building was read.
    struct Heaviest
    {
        QString name;
        QSharedPointer<VrelProject> project;
        int location = -1;
        int arrangement = -1;
        qint64 triangles = -1;
    } heaviest;

    // Tries the archives Project1 to Project5 under ":/Embedded/". One that is absent is reported
    // and skipped.
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("Project%1").arg(n);
        QFile file(QStringLiteral(":/Embedded/") + name);
        if (!file.open(QIODevice::ReadOnly)) {
            out << name << ": not compiled in\n";
            continue;
        }
        const P::ProjectArchive::Result r = P::ProjectArchive::extract(file.readAll());
        P::Data data;
        try {
            // A failed extraction hands the loader an empty array. Any std::exception thrown while
            // loading marks the building unreadable and moves on to the next.
            P::Loader loader(r.status == P::ProjectArchive::Status::Extracted ? r.bytes : QByteArray());
            data.load(loader);
        } catch (const std::exception &e) {
            out << name << ": unreadable: " << e.what() << "\n";
            continue;
        }
        QSharedPointer<VrelProject> project = buildScene(data);
        // Locations without arrangements are skipped. Each arrangement is made current before
        // counting, and the strict > keeps the first of several equally heavy views. Holding the
        // project in heaviest keeps its scene alive after the loop.
        for (const QSharedPointer<ILocation> &loc : project->locations()) {
            if (loc->arrangements().isEmpty())
                continue;
            project->setCurrent(loc->GetId());
            for (int a = 0; a < loc->arrangements().size(); ++a) {
                project->setCurrentArrangement(loc->arrangements()[a]);
                const qint64 tris = pickTriangles(project);
                if (tris > heaviest.triangles)
                    heaviest = Heaviest{name, project, loc->GetId(), a, tris};
            }
        }
        out << name << ": " << project->locations().size() << " locations\n";
    }
    if (!heaviest.project) {
        out << "no demo building could be read\n";
        out << QJsonDocument(QJsonObject{{"bench", "touch"}, {"skipped", "no demo building"}})
                   .toJson(QJsonDocument::Compact)
            << "\n";
        return 0;
    }

    // The search left the project on its last view, so the heaviest one is made current again
    // before the camera reads its aspect.
    heaviest.project->setCurrent(heaviest.location);
    heaviest.project->setCurrentArrangement(
        heaviest.project->get(heaviest.location)->arrangements()[heaviest.arrangement]);
    const SceneCamera cam = cameraFor(heaviest.project);

    int hits = 0, taps = 0, refTaps = 0;
    const double ours = microsPerTap(
        [&](float x, float y) {
            const Selection s = ScenePicker::FindSelected(cam, x, y);
            hits += (s.control >= 0 || s.target >= 0) ? 1 : 0;
        },
        taps);
    // volatile, so the reference results are used and the timed calls are not dropped.
    volatile float sink = 0;
    const double reference =
        microsPerTap([&](float x, float y) { sink = sink + referencePick(cam, x, y); }, refTaps);

    // Uses the same filter as pickTriangles but counts every triangle of the shown models, for the
    // "pickable of shown" figure.
    qint64 shownTriangles = 0;
    const Arrangement arr = heaviest.project->currentArrangement();
    for (const QSharedPointer<IModel> &m : heaviest.project->currentLocation()->models()) {
        if (arr.models.value(m->id()).alpha > 0.0f && arr.models.contains(m->id()) && m->geometry())
            shownTriangles += m->geometry()->indices.size() / 3;
    }

    // 16666.7 us per frame at 60 Hz. A ratio_to_frame of 0.01 means one tap costs 1% of a frame.
    const double frameMicros = 1e6 / 60.0;
    out << "heaviest view: " << heaviest.name << " location " << heaviest.location << " arrangement "
        << heaviest.arrangement << ", " << heaviest.triangles << " pickable of " << shownTriangles
        << " triangles shown\n";
    out << "pick: " << ours << " us per tap (" << taps << " taps, " << double(hits) / taps * 100
        << "% hit something); reference ray cast: " << reference << " us per tap\n";

    QJsonObject json{{"bench", "touch"},
                     {"building", heaviest.name},
                     {"location", heaviest.location},
                     {"arrangement", heaviest.arrangement},
                     {"pick_triangles", double(heaviest.triangles)},
                     {"shown_triangles", double(shownTriangles)},
                     {"us_per_tap", ours},
                     {"reference_us_per_tap", reference},
                     {"ratio_to_reference", ours / reference},
                     {"ratio_to_frame", ours / frameMicros}};
    out << QJsonDocument(json).toJson(QJsonDocument::Compact) << "\n";
    return 0;
}
