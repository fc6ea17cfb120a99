/*
 * Moves a project between raw bytes and an in-memory zip archive with libzip. extract opens a
 * buffer read-only with consistency checks, finds one member by name, refuses it when its declared
 * size is over the cap, then inflates it with an exact size check. pack builds a new archive in a
 * growable buffer source, adds the project as one deflated member, closes the archive and reads
 * the finished bytes back from that source. Every failure path releases what libzip handed out
 * before returning.
 */
#include "Logic/Project/Archive/ProjectArchive.h"

#include <zip.h>

#include <limits>
#include <memory>

namespace Vrel::Glent::Logic::Project {

namespace {

QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

struct ArchiveCloser
{
    // Discarding rather than closing: a read-only archive has nothing to write, and an early
    // return should not try to.
    void operator()(zip_t *za) const { zip_discard(za); }
};
struct FileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// Builds a failed Result; bytes stays empty, so callers must go by status.
ProjectArchive::Result failure(ProjectArchive::Status status, const QString &error)
{
    ProjectArchive::Result r;
    r.status = status;
    r.error = error;
    return r;
}

} // namespace

ProjectArchive::Result ProjectArchive::extract(const QByteArray &archive, qint64 sizeCap,
                                               const QString &member)
{
    // A zero-length buffer would otherwise open as an empty archive and be reported as
    // MissingMember.
    if (archive.isEmpty())
        return failure(Status::NotArchive, QStringLiteral("Not a zip archive"));

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source) {
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        return failure(Status::Broken, text);
    }
    std::unique_ptr<zip_t, ArchiveCloser> za(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) {
        // zip_open_from_source did not take the source when it failed, so it is freed here.
        zip_source_free(source);
        // Only a buffer without a zip signature counts as NotArchive (e.g. a bare project); any
        // other open error is Broken.
        const bool notZip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        return failure(notZip ? Status::NotArchive : Status::Broken, text);
    }
    zip_error_fini(&error);

    const QByteArray name = member.toUtf8();
    const zip_int64_t index = zip_name_locate(za.get(), name.constData(), 0);
    if (index < 0)
        return failure(Status::MissingMember, QStringLiteral("The archive holds no \"%1\"").arg(member));

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(za.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return failure(Status::Broken, QString::fromUtf8(zip_strerror(za.get())));
    // The int bound is needed because QByteArray sizes are int and the buffer below takes declared
    // + 1 bytes. With a cap of 100, a member declaring 101 bytes is refused here before any
    // inflating.
    if (stat.size > zip_uint64_t(sizeCap) || stat.size >= zip_uint64_t(std::numeric_limits<int>::max()))
        return failure(Status::TooLarge, QStringLiteral("\"%1\" declares %2 bytes, more than the limit of %3")
                                             .arg(member)
                                             .arg(stat.size)
                                             .arg(sizeCap));

    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za.get(), zip_uint64_t(index), 0));
    if (!file)
        return failure(Status::Broken, QString::fromUtf8(zip_strerror(za.get())));

    // One byte more than declared: an entry that understates its size is refused, not read on.
    const qint64 declared = qint64(stat.size);
    // Example: declared 10 gives an 11-byte buffer; a stream that yields 11 bytes ends with got
    // 11, not 10, and is reported as Broken.
    QByteArray out(int(declared + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got < declared + 1) {
        const zip_int64_t n = zip_fread(file.get(), out.data() + got, zip_uint64_t(declared + 1 - got));
        if (n < 0)
            return failure(Status::Broken, QString::fromUtf8(zip_file_strerror(file.get())));
        // zip_fread returns 0 at the end of the member's data, which ends the loop before the
        // spare byte is filled.
        if (n == 0)
            break;
        got += n;
    }
    if (got != declared)
        return failure(
            Status::Broken,
            QStringLiteral("\"%1\" does not match its declared size of %2 bytes").arg(member).arg(declared));
    // Drops the spare byte, leaving exactly the declared size.
    out.truncate(int(declared));
    Result r;
    r.status = Status::Extracted;
    r.bytes = std::move(out);
    return r;
}

QByteArray ProjectArchive::pack(const QByteArray &project, QString *error, const QString &member)
{
    // Every failure goes through here, so error is set only when a failure happens and the pointer
    // is not null.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return QByteArray();
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        return fail(text);
    }
    // The extra reference keeps the buffer source alive after zip_close, so the written bytes can
    // still be read from it.
    zip_source_keep(target);
    zip_t *za = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!za) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        // Neither reference was handed to an archive, so both the original and the kept one are
        // dropped.
        zip_source_free(target);
        zip_source_free(target);
        return fail(text);
    }
    zip_error_fini(&zerr);

    zip_source_t *content = zip_source_buffer(za, project.constData(), zip_uint64_t(project.size()), 0);
    const QByteArray name = member.toUtf8();
    const zip_int64_t index = content ? zip_file_add(za, name.constData(), content, ZIP_FL_ENC_UTF_8) : -1;
    // zlib's usual level: nearly the size of the best, several times faster on large geometry.
    if (index < 0 || zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(za));
        // The archive owns content only once zip_file_add succeeds; when adding failed it is freed
        // here, and when only the compression call failed, zip_discard releases it.
        if (content && index < 0)
            zip_source_free(content);
        zip_discard(za);
        zip_source_free(target);
        return fail(text);
    }
    // The archive is written into target only here; before zip_close the buffer holds nothing.
    if (zip_close(za) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(target);
        return fail(text);
    }

    QByteArray out;
    if (zip_source_open(target) == 0) {
        // The size of the written archive comes from seeking to the end; the source is then
        // rewound for reading.
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(int(size));
            if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size)
                out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    // An archive that could not be read back, or read back short, ends as an empty result.
    if (out.isEmpty())
        return fail(QStringLiteral("The archive could not be written"));
    return out;
}

} // namespace Vrel::Glent::Logic::Project
