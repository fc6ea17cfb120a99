/*
 * Packs tagged project bytes into an in-memory zip archive with one deflated member and saves it
 * to disk atomically. It also reverses that: unpack pulls the member out with size checks, or
 * hands back the bytes unchanged when libzip cannot open them as an archive, and load reads a
 * file, unpacks it and parses it into project data. Every step reports failure through the local
 * fail helper, which fills the optional message and returns false, so callers can simply return
 * its result. MaxProjectSize bounds both the archive that write assembles and the member that
 * unpack accepts.
 */
#include "ProjectArchive.h"

#include "Logic/Project/Loader.h"

#include <QFile>
#include <QSaveFile>
#include <zip.h>

#include <exception>

namespace Vrel::Glent::Tools::Building {

namespace {

bool fail(QString *error, const QString &text)
{
    // error may be null when the caller does not want the message.
    if (error)
        *error = text;
    return false;
}

// Largest project accepted from an archive member; the built-in buildings are far below it.
const zip_uint64_t MaxProjectSize = 512u * 1024u * 1024u;

} // namespace

bool ProjectArchive::write(const QByteArray &bytes, const QString &path, QString *error)
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The archive is built in memory. Without zip_source_keep below, zip_close would free target
    // together with the archive, and the finished bytes could not be read back from it afterwards.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target)
        return fail(error, QString::fromUtf8(zip_error_strerror(&zerr)));
    zip_source_keep(target);
    zip_t *za = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_source_free(target);
        return fail(error, QString::fromUtf8(zip_error_strerror(&zerr)));
    }
    // With freep 0, libzip neither copies nor frees bytes, so they must stay valid until
    // zip_close, which is when the data is actually read and compressed.
    zip_source_t *member = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    // -1 also stands for a failed zip_source_buffer, so the single ok check covers both failures.
    const zip_int64_t index = member ? zip_file_add(za, memberName(), member, ZIP_FL_OVERWRITE) : -1;
    bool ok = index >= 0;
    // A source that zip_file_add refused is still owned by the caller. On success the archive owns
    // it.
    if (!ok && member)
        zip_source_free(member);
    if (ok) {
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // A fixed time stamp keeps the archive identical from build to build.
        zip_file_set_mtime(za, zip_uint64_t(index), 1577836800, 0);
        // Only here is the archive written into target.
        ok = zip_close(za) == 0;
    }
    if (!ok) {
        const QString text = QString::fromUtf8(zip_strerror(za));
        // A failed close leaves za open, so it must still be discarded.
        zip_discard(za);
        zip_source_free(target);
        return fail(error, text);
    }
    QByteArray archive;
    // Reopens the buffer source to read back the archive that zip_close produced.
    if (zip_source_open(target) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An archive of MaxProjectSize or more leaves archive empty, which reports as "cannot
        // assemble". This bound also keeps the int cast in range.
        if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < MaxProjectSize) {
            archive.resize(int(st.size));
            // A short read clears the buffer so that it fails in the same way.
            if (zip_source_read(target, archive.data(), st.size) != zip_int64_t(st.size))
                archive.clear();
        }
        zip_source_close(target);
    }
    // Drops the reference added by zip_source_keep.
    zip_source_free(target);
    if (archive.isEmpty())
        return fail(error, QStringLiteral("cannot assemble the archive"));

    // QSaveFile writes to a temporary file and replaces path only in commit, so a failed save
    // leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, path + QStringLiteral(": ") + file.errorString());
    file.write(archive);
    if (!file.commit())
        return fail(error, path + QStringLiteral(": ") + file.errorString());
    return true;
}

bool ProjectArchive::unpack(const QByteArray &bytes, QByteArray *project, QString *error)
{
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("the file is empty"));
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The source wraps bytes without copying them, so bytes must outlive za, which is discarded at
    // the end.
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!src)
        return fail(error, QString::fromUtf8(zip_error_strerror(&zerr)));
    // Any open failure takes the bare-project path, including a damaged archive. Such input is
    // then only rejected later, when load parses it.
    zip_t *za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!za) {
        zip_source_free(src);
        *project = bytes; // not an archive: a bare tagged project
        return true;
    }
    bool ok = false;
    const zip_int64_t index = zip_name_locate(za, memberName(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    // Each failing branch fills error and leaves ok false.
    if (index < 0) {
        fail(error, QStringLiteral("the archive has no member ") + QLatin1String(memberName()));
    } else if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
               st.size > MaxProjectSize) {
        fail(error, QStringLiteral("the project member is too large or unreadable"));
    } else if (zip_file_t *f = zip_fopen_index(za, zip_uint64_t(index), 0)) {
        // Read at most one byte more than declared, so an understated size is caught.
        QByteArray out(int(st.size) + 1, Qt::Uninitialized);
        // For a declared size of 100 the buffer holds 101 bytes. An understated member reads 101,
        // a truncated one reads fewer, and a read error returns a negative count. All three miss n
        // == 100 and report damage.
        const zip_int64_t n = zip_fread(f, out.data(), zip_uint64_t(out.size()));
        zip_fclose(f);
        if (n == zip_int64_t(st.size)) {
            out.resize(int(n));
            *project = out;
            ok = true;
        } else {
            fail(error, QStringLiteral("the project member is damaged"));
        }
    } else {
        fail(error, QString::fromUtf8(zip_strerror(za)));
    }
    // The archive was opened read-only, so it is discarded rather than closed.
    zip_discard(za);
    return ok;
}

bool ProjectArchive::load(const QString &path, Logic::Project::Data *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, path + QStringLiteral(": ") + file.errorString());
    QByteArray project;
    if (!unpack(file.readAll(), &project, error))
        return false;
    // Parsing into a local d and moving it only on success leaves *data untouched when the loader
    // throws.
    try {
        Logic::Project::Loader loader(project);
        Logic::Project::Data d;
        d.load(loader);
        *data = std::move(d);
    } catch (const std::exception &e) {
        return fail(error, QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace Vrel::Glent::Tools::Building
