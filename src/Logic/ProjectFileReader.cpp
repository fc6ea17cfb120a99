#include "Logic/ProjectFileReader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vrel::Glent::Logic {

namespace {

ProjectFileReader::Result failure(const QString &text)
{
    ProjectFileReader::Result r;
    r.error = text;
    return r;
}

QString tooLarge(const QString &path, qint64 size, qint64 limit)
{
    return QStringLiteral("Project file \"%1\" is %2 bytes, more than the limit of %3 bytes")
        .arg(path)
        .arg(size)
        .arg(limit);
}

// Reads an opened file of `size` bytes (as it was when checked) to its end, at most limit bytes.
ProjectFileReader::Result readOpened(QFile &file, const QString &path, qint64 size, qint64 limit)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0)
            return failure(
                QStringLiteral("Cannot read project file \"%1\": %2").arg(path, file.errorString()));
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(int(got));
    // A file that grew since it was checked is read only up to the limit.
    char extra[4096];
    for (;;) {
        const qint64 n = file.read(extra, sizeof extra);
        if (n <= 0)
            break;
        if (bytes.size() + n > limit)
            return failure(tooLarge(path, bytes.size() + n, limit));
        bytes.append(extra, int(n));
    }
    ProjectFileReader::Result r;
    r.ok = true;
    r.bytes = std::move(bytes);
    return r;
}

} // namespace

ProjectFileReader::Result ProjectFileReader::read(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No project file is set"));

    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"))) {
        // Compiled-in resources live in memory: nothing here can block.
        const QString name = path.startsWith(QLatin1String("qrc:")) ? path.mid(3) : path;
        QFile file(name);
        if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
            return failure(QStringLiteral("Cannot open project \"%1\"").arg(path));
        if (file.size() > limit)
            return failure(tooLarge(path, file.size(), limit));
        return readOpened(file, path, file.size(), limit);
    }

    // Opened without waiting (a FIFO without a writer would block an ordinary open), then checked
    // on the opened descriptor, so what is checked is what is read.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(QStringLiteral("Cannot open project file \"%1\": %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure(QStringLiteral("Project file \"%1\" is not a regular file").arg(path));
    }
    if (st.st_size > limit) {
        ::close(fd);
        return failure(tooLarge(path, qint64(st.st_size), limit));
    }
    // Regular files never block; reads are plain again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(QStringLiteral("Cannot open project file \"%1\": %2").arg(path, file.errorString()));
    }
    return readOpened(file, path, qint64(st.st_size), limit);
}

} // namespace Vrel::Glent::Logic
