/*
 * Serialises a compiled building into the tagged project format and packs it into a zip archive.
 * projectBytes writes a four-byte prefix and a header list, then four sections in a fixed order:
 * engineries, groups, locations and models. Each section is a list whose first element is its
 * name. The anonymous helpers turn views, locations and models into nested TaggedNode lists, and
 * the position of each element is what carries its meaning, so reordering any append changes the
 * file format. writeArchive packs the finished bytes in the same steps as ProjectArchive::write.
 */
#include "ProjectWriter.h"

#include "TaggedNode.h"

#include <QFile>
#include <QSaveFile>
#include <zip.h>

namespace Vrel::Glent::Tools::Building {

namespace {

using N = TaggedNode;

// A view becomes one list: eye x, y, z, then target x, y, z, then the placed models, the title and
// the widgets. location() reuses it for a control's own view.
N arrangement(const OutView &v)
{
    N a = N::list();
    a.append(N::real(v.eye.x())).append(N::real(v.eye.y())).append(N::real(v.eye.z()));
    a.append(N::real(v.target.x())).append(N::real(v.target.y())).append(N::real(v.target.z()));
    N models = N::list();
    for (const OutModelPlacement &m : v.models)
        models.append(N::list({N::integer(m.modelId), N::boolean(m.visible), N::real(0), N::real(0), N::real(0)}));
    a.append(models);
    a.append(N::text(v.title));
    N widgets = N::list();
    for (const OutWidget &w : v.widgets)
        widgets.append(N::list({N::text(w.widgetType), N::text(w.group), N::integer(w.objectId), N::text(w.caption),
                                N::text(w.anchor), N::integer(w.x), N::integer(w.y), N::integer(w.width),
                                N::integer(w.height), N::null()}));
    a.append(widgets);
    return a;
}

// An empty string and an absent one look the same on disk. For example, a location with code ""
// writes null.
N optionalText(const QString &s) { return s.isEmpty() ? N::null() : N::text(s); }

// A location's element order is id, code, name, views, path, models, engineries.
N location(const OutLocation &l)
{
    N views = N::list();
    for (const OutView &v : l.views)
        views.append(arrangement(v));
    N models = N::list();
    for (const OutLocationModel &m : l.models) {
        N transitions = N::list();
        for (const OutTransition &t : m.transitions)
            transitions.append(N::list({N::integer(t.target), N::boolean(t.lateral)}));
        N controls = N::list();
        for (const OutControl &c : m.controls)
            controls.append(N::list({N::integer(c.objectId), N::boolean(c.flag),
                                     c.hasView ? arrangement(c.view) : N::null()}));
        models.append(N::list({N::integer(m.modelId), transitions, controls}));
    }
    return N::list({N::integer(l.id), optionalText(l.code), N::text(l.name), views, N::intList(l.path), models,
                    N::intList(l.engineries)});
}

// A model's list has eight elements, and the sixth is always an empty list.
N model(const OutModel &m)
{
    N labels = N::list();
    for (const OutLabel &l : m.labels)
        labels.append(N::list({N::integer(l.controlId), N::integer(0), N::real(l.pos.x()), N::real(l.pos.y()),
                               N::real(l.pos.z())}));
    N constructions = N::list();
    for (const OutConstruction &c : m.constructions)
        constructions.append(N::list({N::integer(c.start), N::integer(c.count), N::real(c.color.redF()),
                                      N::real(c.color.greenF()), N::real(c.color.blueF()),
                                      N::real(c.color.alphaF())}));
    N surfaces = N::list();
    for (const OutSurface &s : m.surfaces)
        surfaces.append(N::list({N::integer(s.start), N::integer(s.count), N::real(s.controlId), N::text(s.role)}));
    N nav = N::list();
    for (const OutNavSurface &s : m.navSurfaces)
        nav.append(N::list({N::integer(s.start), N::integer(s.count), N::real(s.target)}));
    N vertices = N::list();
    for (const OutVertex &v : m.vertices)
        vertices.append(N::list({N::real(v.px), N::real(v.py), N::real(v.pz), N::real(v.nx), N::real(v.ny),
                                 N::real(v.nz)}));
    N indices = N::list();
    for (unsigned i : m.indices)
        indices.append(N::integer(qint32(i)));
    return N::list({N::integer(m.id), labels, constructions, surfaces, nav, N::list(), vertices, indices});
}

} // namespace

QByteArray ProjectWriter::projectBytes(const OutProject &p)
{
    // The prefix comes before anything else, and the header list follows it directly.
    QByteArray out("TF07");
    N::list({N::text(p.formatVersion), N::integer(p.projectId), N::text(p.title), N::integer(p.revision),
             N::text(p.owner), N::text(p.pin), N::integer(p.rootLocationId), N::text(p.caption)})
        .write(out);

    // The section name as the first element labels the list. Entries follow from the second
    // element on.
    N engineries = N::list({N::text(QStringLiteral("Engineries"))});
    for (const OutEnginery &e : p.engineries) {
        // Without hasStatus the status slot is null. With it, the slot holds caption (null if
        // empty) and icon.
        N status = e.hasStatus ? N::list({optionalText(e.statusCaption), N::integer(e.statusIcon)}) : N::null();
        // An enginery has eight elements. extra is inserted as an already built node, followed by
        // two nulls and the status.
        engineries.append(N::list({N::integer(e.id), N::text(e.type), optionalText(e.designation), N::text(e.name),
                                   e.extra, N::null(), N::null(), status}));
    }
    engineries.write(out);

    N groups = N::list({N::text(QStringLiteral("Subgineries"))});
    for (const OutGroup &g : p.groups)
        groups.append(N::list({N::integer(g.id), N::text(g.kind), N::integer(g.locationId), g.options,
                               N::intList(g.members)}));
    groups.write(out);

    N locations = N::list({N::text(QStringLiteral("Locations"))});
    for (const OutLocation &l : p.locations)
        locations.append(location(l));
    locations.write(out);

    // Models are written one by one: their vertex lists are the bulk of the file.
    N models = N::list({N::text(QStringLiteral("Models"))});
    for (const OutModel &m : p.models)
        models.append(model(m));
    models.write(out);
    return out;
}

// Same steps as ProjectArchive::write, except that the assembled archive has no size cap and file
// errors carry no path prefix.
bool ProjectWriter::writeArchive(const QByteArray &bytes, const QString &path, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target)
        return fail(QString::fromUtf8(zip_error_strerror(&zerr)));
    // Keeps target alive past zip_close so the written archive can be read back from it.
    zip_source_keep(target);
    zip_t *za = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_source_free(target);
        return fail(QString::fromUtf8(zip_error_strerror(&zerr)));
    }
    // bytes are not copied and must remain valid until zip_close, which reads them.
    zip_source_t *member = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index = member ? zip_file_add(za, memberName(), member, ZIP_FL_OVERWRITE) : -1;
    // A member that was not added is still owned here. On this path the archive is discarded, not
    // closed.
    if (index < 0) {
        if (member)
            zip_source_free(member);
        const QString text = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(target);
        return fail(text);
    }
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    // A fixed time stamp keeps the archive identical from build to build.
    zip_file_set_mtime(za, zip_uint64_t(index), 1577836800, 0);
    // zip_close writes the archive into target. On failure za stays open and is discarded.
    if (zip_close(za) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(target);
        return fail(text);
    }
    QByteArray archive;
    if (zip_source_open(target) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            // A short read clears archive, so it ends in the "cannot assemble" error.
            archive.resize(int(st.size));
            if (zip_source_read(target, archive.data(), st.size) != zip_int64_t(st.size))
                archive.clear();
        }
        zip_source_close(target);
    }
    // Releases the reference taken by zip_source_keep.
    zip_source_free(target);
    if (archive.isEmpty())
        return fail(QStringLiteral("cannot assemble the archive"));

    // QSaveFile replaces path only on commit, so a failed write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.write(archive);
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace Vrel::Glent::Tools::Building
