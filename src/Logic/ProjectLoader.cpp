/*
 * Runs one project load on the loader thread. fetch fills a byte buffer from a file, or takes
 * in-memory bytes and saves them to the cloud cache when asked. unpack takes the project out of
 * its archive when it is one, and the parser then fills a fresh Project::Data, preparing model
 * geometry into Locations when one was set. load leaves success, sourceFailed and error for the
 * coordinator, drops the job and bytes, then ends the thread's event loop.
 */
#include "Logic/ProjectLoader.h"

#include "Engine/Geometry/GeometryPreparation.h"
#include "Logic/Data/Locations.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/ProjectFileReader.h"
#include "Logic/ProjectLog.h"
#include "System/StartupTimings.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace Vrel::Glent::Logic {

ProjectLoader::ProjectLoader(QObject *parent) : QObject(parent) {}

ProjectLoader::~ProjectLoader() = default;

bool ProjectLoader::fetch()
{
    // A set path takes precedence; any job bytes are then ignored.
    if (!m_job.path.isEmpty()) {
        ProjectFileReader::Result read = ProjectFileReader::read(m_job.path);
        if (!read.ok) {
            qCDebug(lcProject).noquote() << read.error;
            // The reader's reason is kept as the load's error.
            m_error = read.error;
            return false;
        }
        m_bytes = std::move(read.bytes);
        return true;
    }
    // Downloaded bytes are always used, whether or not saving them to the cache works.
    m_bytes = std::move(m_job.bytes);
    if (!m_job.saveTo.isEmpty()) {
        // The cache is kept whole or not at all: a failed write leaves the previous one.
        QDir().mkpath(QFileInfo(m_job.saveTo).absolutePath());
        // The project holds the alarm PIN: the cache is for the owner only, like the settings file.
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The data goes to a temporary file first and replaces the cache only on commit.
        QSaveFile cache(m_job.saveTo);
        const bool opened = cache.open(QIODevice::WriteOnly);
        // Permissions are applied before any data is written.
        if (opened)
            cache.setPermissions(ownerOnly);
        if (opened && cache.write(m_bytes) == m_bytes.size() && cache.commit()) {
            // Applied again by path to the committed file; a failure only warns and the load goes
            // on.
            if (!QFile::setPermissions(m_job.saveTo, ownerOnly))
                qWarning() << "Cloud project cache could not be made owner-only:" << m_job.saveTo;
            qCDebug(lcProject) << m_bytes.size() << "bytes downloaded and saved in cache";
        }
        qCDebug(lcProject) << m_bytes.size() << "bytes project loaded";
    }
    return true;
}

void ProjectLoader::unpack()
{
    using Project::ProjectArchive;
    // Extracted replaces the bytes; MissingMember and NotArchive keep them unchanged and still go
    // on to parsing.
    ProjectArchive::Result archive = ProjectArchive::extract(m_bytes);
    switch (archive.status) {
    case ProjectArchive::Status::Extracted:
        m_bytes = std::move(archive.bytes);
        break;
    case ProjectArchive::Status::MissingMember:
        qCDebug(lcProject) << "Error!" << archive.error;
        break;
    case ProjectArchive::Status::NotArchive:
        qCDebug(lcProject) << "Failed to read as archive, trying old format";
        break;
    case ProjectArchive::Status::TooLarge:
    case ProjectArchive::Status::Broken:
        // The thrown error is caught in load, where it becomes the load's error.
        throw std::runtime_error(archive.error.toStdString());
    }
}

void ProjectLoader::load()
{
    QElapsedTimer timer;
    timer.start();
    // Each load starts from reset flags and an empty Data, so nothing from a previous load leaks
    // into it.
    m_success = true;
    m_sourceFailed = false;
    m_error.clear();
    m_data = std::make_shared<Project::Data>();
    if (!fetch()) {
        m_success = false;
        // A fetch failure marks the source as failed and skips parsing entirely.
        m_sourceFailed = true;
    } else {
        try {
            const qint64 fetched = timer.elapsed();
            unpack();
            const qint64 unpacked = timer.elapsed();
            Project::Loader loader(m_bytes);
            qint64 geometryBytes = 0;
            // Without a Locations, only the records are parsed and no geometry is built.
            if (m_locations) {
                // Models are prepared while the rest of the project is read.
                const std::vector<QSharedPointer<Engine::ModelGeometry>> geometries =
                    Engine::loadWithGeometry(loader, *m_data);
                for (size_t i = 0; i < geometries.size(); ++i) {
                    if (geometries[i]) {
                        geometryBytes += geometries[i]->byteSize();
                        // Geometries are paired with models by index; null entries are skipped.
                        m_locations->addGeometry(m_data->models[i]->id, geometries[i]);
                    }
                }
            } else {
                m_data->load(loader);
            }
            // The three times are differences of one timer: with fetched 40, unpacked 55 and 200
            // at the end, it reports 40, 15 and 145 ms.
            System::StartupTimings::mark("project read",
                                         QStringLiteral("(read %1 ms, unpack %2 ms, parse with geometry %3 ms; "
                                                        "geometry held %4 kB)")
                                             .arg(fetched)
                                             .arg(unpacked - fetched)
                                             .arg(timer.elapsed() - unpacked)
                                             .arg(geometryBytes / 1024));
            qCDebug(lcProject) << "Project parsed on the loader thread in" << timer.elapsed()
                               << "ms:" << m_data->models.size() << "models," << m_data->engineries.size()
                               << "objects";
        } catch (const std::exception &e) {
            // Only std::exception is caught; the message becomes error() and success() turns
            // false.
            qCDebug(lcProject) << e.what();
            m_error = QString::fromUtf8(e.what());
            m_success = false;
        }
    }
    // The job and the raw bytes are freed, so the buffers do not outlive the load.
    m_job = Job();
    m_bytes.clear();
    // Ending the event loop ends the thread, and its finished signal tells the owner the load is
    // over.
    QThread::currentThread()->exit(0);
}

} // namespace Vrel::Glent::Logic
