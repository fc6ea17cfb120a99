#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace Vrel::Glent::Logic::Project {
class Data;
}

namespace Vrel::Glent::Logic::Data {
class Locations;
}

namespace Vrel::Glent::Logic {

// Reads, parses and prepares a project on the loader thread: the file I/O of a load (project file,
// built-in demo, cloud cache) happens here, never on the GUI thread. The coordinator hands it a job
// and an empty Locations before the thread starts and takes the results over after the thread has
// finished; nothing else touches them in between.
class ProjectLoader : public QObject
{
    Q_OBJECT

public:
    // What one load works from: bytes already in memory, or a file to read first. Downloaded bytes
    // name the cloud cache they are kept in before they are parsed.
    struct Job
    {
        QByteArray bytes;
        QString path;   // read instead of `bytes` when set
        QString saveTo; // where `bytes` are kept (the cloud cache); empty for none
    };

    explicit ProjectLoader(QObject *parent = nullptr);
    ~ProjectLoader() override;

    void setJob(Job job) { m_job = std::move(job); }
    void setLocations(QSharedPointer<Data::Locations> locations) { m_locations = std::move(locations); }
    QSharedPointer<Data::Locations> locations() const { return m_locations; }
    void releaseLocations() { m_locations.reset(); }
    std::shared_ptr<Project::Data> data() const { return m_data; }
    void releaseData() { m_data.reset(); }
    bool success() const { return m_success; }
    // The job's file could not be read (nothing was parsed); error() says why.
    bool sourceFailed() const { return m_sourceFailed; }
    QString error() const { return m_error; }

signals:
    // Declared for listeners; the end of a load is the end of the loader thread.
    void finished();
    void failed();

public slots:
    // Parses, builds the geometry of every model, then ends the thread's event loop.
    void load();

private:
    // Fills m_bytes from the job: reads its file, or keeps its bytes (saving them when asked).
    bool fetch();
    // Takes the project out of its zip archive; bytes that are no archive stay as they are (older,
    // bare projects). A broken or oversized archive throws.
    void unpack();

    std::shared_ptr<Project::Data> m_data;
    Job m_job;
    QByteArray m_bytes;
    QSharedPointer<Data::Locations> m_locations;
    bool m_success = false;
    bool m_sourceFailed = false;
    QString m_error;
};

} // namespace Vrel::Glent::Logic
