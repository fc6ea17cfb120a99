/*
 * Checks the cross-references of a loaded project. One pass first gathers the identifiers of
 * engineering objects, groups, locations and models into sets, reporting each duplicate, and notes
 * which engineering objects are cameras. Later passes look up every reference in those sets: the
 * root location, groups, door phones and scenarios, locations with their views and placed models,
 * and each model's labels, surfaces, triangle indices and index ranges. Problems are appended in
 * that order as readable lines, so an empty list means every checked reference resolved.
 */
#include "Logic/Project/Check/ProjectCheck.h"

#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/Scenario.h"

#include <QSet>

namespace Vrel::Glent::Logic::Project {

namespace {

class Checker
{
public:
    // Holds a reference to the project, so a Checker must not outlive it; problems() builds and
    // runs one in a single expression.
    explicit Checker(const Data &p) : m_p(p) {}

    QStringList run()
    {
        // collect must come first: every later check looks identifiers up in the sets it fills.
        collect();
        if (!m_locations.contains(m_p.rootLocationId))
            add(QStringLiteral("header: root location %1 is no location").arg(m_p.rootLocationId));
        for (const auto &e : m_p.engineries)
            enginery(*e);
        for (const auto &g : m_p.groups) {
            const QString where = QStringLiteral("group %1 (\"%2\")").arg(g->id).arg(g->kind);
            if (!m_locations.contains(g->locationId))
                add(where + QStringLiteral(": location %1 is no location").arg(g->locationId));
            for (const qint32 member : g->members)
                if (!m_engineries.contains(member))
                    add(where + QStringLiteral(": member %1 is no engineering object").arg(member));
        }
        for (const auto &l : m_p.locations)
            location(*l);
        for (const auto &m : m_p.models)
            model(*m);
        return m_problems;
    }

private:
    void add(const QString &problem) { m_problems.append(problem); }

    // Reports one line per repeated occurrence: an identifier defined three times gives two lines.
    // The set still holds each value once, so references to a duplicated id count as resolved.
    template <class R, class F>
    void ids(const char *what, const std::vector<std::shared_ptr<R>> &records, QSet<qint32> &set, F id)
    {
        for (const auto &r : records) {
            const qint32 value = id(*r);
            if (set.contains(value))
                add(QStringLiteral("%1 %2 is defined more than once").arg(QLatin1String(what)).arg(value));
            set.insert(value);
        }
    }

    void collect()
    {
        ids("engineering object", m_p.engineries, m_engineries, [](const EngineryData &e) { return e.id; });
        QSet<qint32> groups;
        ids("group", m_p.groups, groups, [](const EngineryGroup &g) { return g.id; });
        ids("location", m_p.locations, m_locations, [](const Location &l) { return l.id; });
        ids("model", m_p.models, m_models, [](const Model &m) { return m.id; });
        // Cameras are recognised only by the exact type string, case included.
        for (const auto &e : m_p.engineries)
            if (e->type == QLatin1String("Camera"))
                m_cameras.insert(e->id);
    }

    void enginery(const EngineryData &e)
    {
        if (const auto *phone = dynamic_cast<const DoorPhone *>(&e)) {
            // A camera id of 0 means no camera is linked and is not checked; a door phone without
            // video is skipped too.
            if (phone->video && phone->video->cameraId != 0 && !m_cameras.contains(phone->video->cameraId))
                add(QStringLiteral("door phone %1: camera %2 is no camera")
                        .arg(e.id)
                        .arg(phone->video->cameraId));
        }
        if (const auto *scenario = dynamic_cast<const Scenario *>(&e)) {
            // The icon range 1 to 13 (both ends allowed) is enforced only when the scenario shows
            // a status bar.
            if (scenario->hasStatusBar && (scenario->statusIcon < 1 || scenario->statusIcon > 13))
                add(QStringLiteral("scenario %1: status icon %2 is not 1 to 13")
                        .arg(e.id)
                        .arg(scenario->statusIcon));
        }
    }

    // Shared by a location's own views and by the views attached to controls of placed models;
    // where names the caller's context in the message.
    void arrangement(const QString &where, const Location::Arrangement &a)
    {
        for (const auto &m : a.models)
            if (!m_models.contains(m->modelId))
                add(where + QStringLiteral(": model %1 is no model").arg(m->modelId));
        for (const auto &w : a.widgets)
            if (!m_engineries.contains(w->objectId))
                add(where + QStringLiteral(": widget \"%1\" shows %2, no engineering object")
                                .arg(w->caption)
                                .arg(w->objectId));
    }

    void location(const Location &l)
    {
        const QString where = QStringLiteral("location %1 (\"%2\")").arg(l.id).arg(l.name);
        // An empty path is reported too, since it cannot end with the location's id.
        if (l.path.empty() || l.path.back() != l.id)
            add(where + QStringLiteral(": its path does not end with itself"));
        for (const qint32 step : l.path)
            if (!m_locations.contains(step))
                add(where + QStringLiteral(": path step %1 is no location").arg(step));
        for (const qint32 id : l.engineries)
            if (!m_engineries.contains(id))
                add(where + QStringLiteral(": equipment %1 is no engineering object").arg(id));
        // Views are numbered from 1 in messages, so index 0 is reported as "view 1".
        for (size_t i = 0; i < l.arrangements.size(); ++i)
            arrangement(where + QStringLiteral(", view %1").arg(i + 1), *l.arrangements[i]);
        for (const auto &m : l.models) {
            const QString placed = where + QStringLiteral(", model %1").arg(m->modelId);
            if (!m_models.contains(m->modelId))
                add(placed + QStringLiteral(": no such model"));
            for (const auto &t : m->transitions)
                if (!m_locations.contains(t->target))
                    add(placed + QStringLiteral(": transition to %1, no location").arg(t->target));
            for (const auto &c : m->controls) {
                if (!m_engineries.contains(c->objectId))
                    add(placed + QStringLiteral(": control of %1, no engineering object").arg(c->objectId));
                if (c->view)
                    arrangement(placed + QStringLiteral(", view of control %1").arg(c->objectId), *c->view);
            }
        }
    }

    // Each piece covers the half-open range start to start + count of the index list. The sum is
    // taken in qint64 so large qint32 values cannot overflow. Example: start 9 and count 3 with 10
    // indices gives 12 > 10, reported as covering 9..12 of 10, while start 7 and count 3 ends
    // exactly at 10 and passes.
    template <class R>
    void ranges(const QString &where, const char *what, const std::vector<std::shared_ptr<R>> &pieces,
                size_t indexCount)
    {
        for (size_t i = 0; i < pieces.size(); ++i) {
            const R &r = *pieces[i];
            if (r.start < 0 || r.count < 0 || qint64(r.start) + r.count > qint64(indexCount))
                add(where + QStringLiteral(": %1 %2 covers indices %3..%4 of %5")
                                .arg(QLatin1String(what))
                                .arg(i + 1)
                                .arg(r.start)
                                .arg(qint64(r.start) + r.count)
                                .arg(indexCount));
        }
    }

    void model(const Model &m)
    {
        const QString where = QStringLiteral("model %1").arg(m.id);
        for (const auto &label : m.labels)
            if (!m_engineries.contains(label->controlId))
                add(where + QStringLiteral(": label of %1, no engineering object").arg(label->controlId));
        for (const auto &s : m.surfaces)
            if (!m_engineries.contains(s->controlId))
                add(where + QStringLiteral(": surface \"%1\" of %2, no engineering object")
                                .arg(s->role)
                                .arg(s->controlId));
        for (const auto &n : m.navSurfaces)
            if (!m_locations.contains(n->target))
                add(where + QStringLiteral(": navigation surface to %1, no location").arg(n->target));
        // Example: 7 indices make two triangles and one left over, and are reported.
        if (m.indices.size() % 3 != 0)
            add(where +
                QStringLiteral(": %1 indices are no whole number of triangles").arg(m.indices.size()));
        // All indices that reach past the vertex list are counted, but only one line is added,
        // naming the first offending value. An index equal to the vertex count is already outside.
        size_t outside = 0;
        quint32 first = 0;
        for (const quint32 index : m.indices) {
            if (index >= m.vertices.size()) {
                if (outside++ == 0)
                    first = index;
            }
        }
        if (outside)
            add(where + QStringLiteral(": %1 indices point past the %2 vertices (first: %3)")
                            .arg(outside)
                            .arg(m.vertices.size())
                            .arg(first));
        ranges(where, "construction", m.constructions, m.indices.size());
        ranges(where, "surface", m.surfaces, m.indices.size());
        ranges(where, "navigation surface", m.navSurfaces, m.indices.size());
        ranges(where, "shared surface", m.sharedSurfaces, m.indices.size());
    }

    const Data &m_p;
    // m_cameras is a subset of m_engineries and is filled only from the engineering objects' type.
    QSet<qint32> m_engineries, m_locations, m_models, m_cameras;
    QStringList m_problems;
};

} // namespace

// Each call checks from scratch; no state is kept between calls.
QStringList ProjectCheck::problems(const Data &project)
{
    return Checker(project).run();
}

} // namespace Vrel::Glent::Logic::Project
